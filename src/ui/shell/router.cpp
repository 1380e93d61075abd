/*
 * Builds each page, connects its requests back to the router and hands it to the navigator, which
 * pushes it or replaces the top page. Picking a folder is a coroutine: it holds only QPointer
 * guards on the router and on the page that asked, so if either is destroyed during the dialog,
 * nothing happens once it returns.
 */
#include "router.h"

#include "app_context.h"
#include "directory_picker.h"
#include "navigator.h"
#include "project_opener.h"
#include "pages/new_project/new_project_page.h"
#include "pages/settings/settings_page.h"
#include "pages/start/starter_page.h"
#include "pages/workspace/code_editor_page.h"

Router::Router(AppContext& context, QObject* parent) : QObject(parent), _context(context) {}

void Router::showStart()
{
    auto* page = new StarterPage(_context.themeSwitcher);
    connect(page, &StarterPage::newProjectRequested, this, [this] { showNewProject(PageSlot::onTop); });
    connect(page, &StarterPage::openProjectRequested, this,
            [this, page] { _pickAndOpen(QPointer<Router>(this), QPointer<QWidget>(page), PageSlot::onTop); });
    connect(page, &StarterPage::settingsRequested, this, &Router::showSettings);
    connect(page, &StarterPage::recentProjectChosen, this, [this](const QString& path) {
        if (auto project = openProjectIfPresent(_context, path))
            _showWorkspace(std::move(project), PageSlot::onTop);
    });
    _place(page, PageSlot::onTop);
}

void Router::showNewProject(PageSlot slot)
{
    auto* page = new NewProjectPage(_context);
    connect(page, &NewProjectPage::projectCreated, this, [this, page](const QString& projectPath) {
        // The new-project page is replaced by the workspace; if opening fails, the page stays and
        // is told so.
        if (!openProject(projectPath, PageSlot::inPlace))
            page->openingFailed();
    });
    _place(page, slot);
}

void Router::showSettings()
{
    _place(new SettingsPage(_context), PageSlot::onTop);
}

bool Router::openProject(const QString& rootPath, PageSlot slot)
{
    // The leading :: calls the free function from project_opener, not this member.
    auto project = ::openProject(_context, rootPath);
    if (!project)
        return false;
    _showWorkspace(std::move(project), slot);
    return true;
}

void Router::pickAndOpen(PageSlot slot)
{
    // The page on top when the request is made becomes the guard for the pick.
    _pickAndOpen(QPointer<Router>(this), QPointer<QWidget>(_context.navigator.top()), slot);
}

QCoro::Task<> Router::_pickAndOpen(QPointer<Router> self, QPointer<QWidget> from, PageSlot slot)
{
    // This is a static function because the router may be destroyed while suspended; after
    // resuming it reaches the router only through the checked self.
    const std::optional<QString> picked = co_await self->_context.directoryPicker.pickDirectory(QString());
    if (!self || !from || !picked)
        co_return;
    if (auto project = openProjectIfPresent(self->_context, *picked))
        self->_showWorkspace(std::move(project), slot);
}

void Router::_showWorkspace(std::shared_ptr<Project> project, PageSlot slot)
{
    auto* page = new CodeEditorPage(std::move(project), _context);
    connect(page, &CodeEditorPage::newProjectRequested, this, [this] { showNewProject(PageSlot::inPlace); });
    connect(page, &CodeEditorPage::openProjectRequested, this,
            [this, page] { _pickAndOpen(QPointer<Router>(this), QPointer<QWidget>(page), PageSlot::inPlace); });
    connect(page, &CodeEditorPage::settingsRequested, this, &Router::showSettings);
    _place(page, slot);
}

void Router::_place(QWidget* page, PageSlot slot)
{
    // inPlace replaces and disposes of the current top page; onTop pushes the new page over it.
    if (slot == PageSlot::inPlace)
        _context.navigator.replaceTop(page);
    else
        _context.navigator.push(page);
}
