#include "project_opener.h"

#include "app_context.h"
#include "error.h"
#include "model/node.h"
#include "model/project.h"
#include "model/project_service.h"
#include "navigator.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "look/project_theme.h"
#include "look/theme_switcher.h"
#include "components/popups/error_popup.h"
#include "components/popups/invalid_path_popup.h"
#include "pages/workspace/code_editor_page.h"

#include <QFileInfo>

bool openProject(AppContext& context, const QString& rootPath, PageSlot slot)
{
    std::shared_ptr<Project> project;
    try {
        project = ProjectService().load(rootPath);
        const QString projectRoot = project->getRootNode().getPath();
        // Emptying the output file first means a failed opening is never recorded.
        file_utils::writeOutput(QString(), projectRoot);
        shared_prefs_handler::addPreviousProject(projectRoot);
    } catch (const QuillonError& error) {
        showErrorPopup(context.navigator.window(), QObject::tr("Could not open the project"), error.message());
        return false;
    }
    context.themeSwitcher.switchTheme(setProjectTheme(*project));
    auto* page = new CodeEditorPage(std::move(project), context);
    if (slot == PageSlot::inPlace)
        context.navigator.replaceTop(page);
    else
        context.navigator.push(page);
    return true;
}

void openProjectIfPresent(AppContext& context, const QString& path, PageSlot slot)
{
    if (QFileInfo(path).isDir()) {
        openProject(context, path, slot);
        return;
    }
    QWidget* window = context.navigator.window();
    try {
        shared_prefs_handler::removePreviousProject(path);
    } catch (const QuillonError& error) {
        showErrorPopup(window, QObject::tr("Could not update the recent projects"), error.message());
    }
    showInvalidPathPopup(window, path);
}
