/*
 * Builds the workspace page for one project: the app bar on top, and below it the tree panel and
 * the detail area side by side. A selection change in the file provider refreshes the detail, and
 * renames and deletions made in the tree are copied onto the open tabs in the editor model.
 * requestLeave guards every way out: the app bar receives it as a callback, and a window close is
 * caught by an event filter installed on show. A close with unsaved edits goes through the same
 * prompt; once the user settles it, the window closes again with _closeSettled set, so that second
 * close passes through.
 */
#include "code_editor_page.h"

#include "logo_backdrop.h"
#include "workspace_run.h"

#include "shell/app_context.h"
#include "look/look_roles.h"
#include "look/theme_switcher.h"
#include "components/app_bar/editor_app_bar.h"
#include "components/editor/code_editor.h"
#include "editing/editor_model.h"
#include "components/file_detail/file_detail.h"
#include "components/file_tree/file_provider.h"
#include "components/file_tree/file_tree.h"
#include "components/popups/unsaved_file_popup.h"
#include "model/entry_changes.h"
#include "model/node.h"
#include "model/project.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

// Members are built in their header order, so the provider exists before the tree and WorkspaceRun
// take it by reference, and the app bar and detail exist before WorkspaceRun binds to them; the
// parentless widgets are adopted by the layouts below.
CodeEditorPage::CodeEditorPage(std::shared_ptr<Project> project, AppContext& context, QWidget* parent)
    : QWidget(parent),
      _project(std::move(project)),
      _context(context),
      _fileProvider(new FileProvider(this)),
      _appBar(new EditorAppBar(_project, context,
                               [this](std::function<void()> leave) { requestLeave(std::move(leave)); })),
      _fileTree(new FileTree(_project->getRootNode(), *_fileProvider, context.themeSwitcher, context.directoryPicker)),
      _fileDetail(new FileDetail(_project, context.themeSwitcher)),
      _run(new WorkspaceRun(_project->kind(), *_appBar, *_fileDetail, *_fileProvider, this))
{
    look_roles::setSurface(this, Surface::primary);
    setAttribute(Qt::WA_StyledBackground);
    // The window takes its title from the page it shows.
    setWindowTitle(QStringLiteral("%1 — Quillon").arg(_project->getRootNode().getName()));

    auto* treePanel = new QWidget;
    look_roles::setSurface(treePanel, Surface::primaryContainer);
    treePanel->setAttribute(Qt::WA_StyledBackground);
    auto* treeLayout = new QVBoxLayout(treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(_fileTree);

    auto* detailArea = new QWidget;
    auto* detailLayout = new QStackedLayout(detailArea);
    // StackAll keeps every child visible; making _fileDetail current raises it above the logo,
    // which shows through wherever the detail paints nothing.
    detailLayout->setStackingMode(QStackedLayout::StackAll);
    detailLayout->addWidget(_fileDetail);
    detailLayout->addWidget(new LogoBackdrop(context.themeSwitcher));
    detailLayout->setCurrentWidget(_fileDetail);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // Stretch 2 to 8 splits spare width one fifth to four fifths, e.g. 1000 px gives the tree 200
    // and the detail 800.
    body->addWidget(treePanel, 2);
    body->addWidget(detailArea, 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_appBar);
    layout->addLayout(body, 1);

    connect(_fileProvider, &FileProvider::changed, this, [this] { _fileDetail->showEntry(_fileProvider->selectedEntity()); });
    connect(_fileTree, &FileTree::entryDeleted, this, &CodeEditorPage::_markDeleted);
    connect(_fileTree, &FileTree::entryRenamed, this, &CodeEditorPage::_followRename);
    connect(_appBar, &EditorAppBar::newProjectRequested, this, &CodeEditorPage::newProjectRequested);
    connect(_appBar, &EditorAppBar::openProjectRequested, this, &CodeEditorPage::openProjectRequested);
    connect(_appBar, &EditorAppBar::settingsRequested, this, &CodeEditorPage::settingsRequested);
}

// Rewrites the prefix of each tab at or under oldPath: with oldPath "/p/src" and newPath "/p/lib",
// the tab "/p/src/a.tig" becomes "/p/lib" + "/a.tig", since mid keeps the separator that follows
// the old prefix.
void CodeEditorPage::_followRename(const QString& oldPath, const QString& newPath)
{
    // Left on the old path, a tab would count its file as deleted and a save would bring the old
    // name back.
    EditorModel& model = _fileDetail->editorModel();
    for (int index = 0; index < model.numberOfFiles(); ++index) {
        FileEditor& entry = model.getFileWithIndex(index);
        if (entry_changes::isAtOrInside(entry.path, oldPath))
            model.setPath(entry, newPath + entry.path.mid(oldPath.size()));
    }
}

void CodeEditorPage::_markDeleted(const QString& path)
{
    // The watch on the open files would see a trashed file go, but not the files inside a trashed
    // folder: their own folders move along untouched.
    EditorModel& model = _fileDetail->editorModel();
    for (int index = 0; index < model.numberOfFiles(); ++index) {
        FileEditor& entry = model.getFileWithIndex(index);
        // Tabs already marked deleted are skipped, so each is marked once whether the watch or
        // this call saw it first.
        if (entry.diskState != DiskState::deleted && entry_changes::isAtOrInside(entry.path, path))
            model.setDiskState(entry, DiskState::deleted);
    }
}

CodeEditorPage::~CodeEditorPage() = default;

void CodeEditorPage::requestLeave(std::function<void()> leave)
{
    if (!_fileDetail->editorModel().hasUnsavedEdits()) {
        leave();
        return;
    }
    // The popup deletes itself when closed; leave is moved into the handler, which keeps it alive
    // until a choice arrives. Choosing to stay runs neither branch, so nothing happens.
    auto* popup = new UnsavedFilePopup(UnsavedFilePopup::Reason::leavingWorkspace, this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(popup, &UnsavedFilePopup::chosen, this, [this, leave = std::move(leave)](UnsavedChoice choice) {
        // A save that failed shows its reason in the editor, and the user stays with the edits.
        if (choice == UnsavedChoice::discard || (choice == UnsavedChoice::save && _fileDetail->codeEditor()->saveAll()))
            leave();
    });
    popup->open();
}

void CodeEditorPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The filter goes on the top-level window from here because the page has its final window only
    // once it is placed and shown.
    window()->installEventFilter(this);
}

bool CodeEditorPage::eventFilter(QObject* watched, QEvent* event)
{
    // Every event passes on unchanged unless it is a close of this window that has not been
    // settled yet while some tab holds unsaved edits.
    if (watched != window() || event->type() != QEvent::Close || _closeSettled
        || !_fileDetail->editorModel().hasUnsavedEdits())
        return QWidget::eventFilter(watched, event);
    // Ignoring the event keeps the window open while the prompt is shown; returning true stops the
    // close from going any further.
    event->ignore();
    requestLeave([this] {
        // The flag is set before close() so the close event sent again passes the check above and
        // the window really closes.
        _closeSettled = true;
        window()->close();
    });
    return true;
}
