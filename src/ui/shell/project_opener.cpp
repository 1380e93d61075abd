/*
 * Opens a project folder and records it. For a recent path it first checks that the folder still
 * exists, and drops the entry when it does not.
 */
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

#include <QFileInfo>

std::shared_ptr<Project> openProject(AppContext& context, const QString& rootPath)
{
    // The project is declared outside the try so the theme can be switched after the catch.
    std::shared_ptr<Project> project;
    try {
        project = ProjectService().load(rootPath);
        const QString projectRoot = project->getRootNode().getPath();
        // Emptying the output file first means a failed opening is never recorded.
        file_utils::writeOutput(QString(), projectRoot);
        shared_prefs_handler::addPreviousProject(projectRoot);
    } catch (const QuillonError& error) {
        showErrorPopup(context.navigator.window(), QObject::tr("Cannot open the project"), error.message());
        return nullptr;
    }
    // This is reached only when loading, the output write and the recording all succeeded, because
    // any throw returns first.
    context.themeSwitcher.switchTheme(setProjectTheme(*project));
    return project;
}

std::shared_ptr<Project> openProjectIfPresent(AppContext& context, const QString& path)
{
    // isDir is also false for a path that now points to a plain file, and that path is forgotten
    // too.
    if (QFileInfo(path).isDir())
        return openProject(context, path);
    QWidget* window = context.navigator.window();
    try {
        // When removing the entry fails, that failure is shown and the invalid-path popup is still
        // shown after it.
        shared_prefs_handler::removePreviousProject(path);
    } catch (const QuillonError& error) {
        showErrorPopup(window, QObject::tr("Cannot update the recent projects"), error.message());
    }
    showInvalidPathPopup(window, path);
    return nullptr;
}
