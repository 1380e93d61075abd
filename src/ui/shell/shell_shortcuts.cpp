/*
 * Window-wide shortcuts that hand their work to the router or to the run of the workspace on top.
 * Every shortcut has window context, so it fires from whatever child has focus. _leaveTopPage
 * chooses where the next page goes and routes a departure from the workspace through its
 * unsaved-edits prompt.
 */
#include "shell_shortcuts.h"

#include "navigator.h"
#include "router.h"
#include "pages/new_project/new_project_page.h"
#include "pages/settings/settings_page.h"
#include "pages/workspace/code_editor_page.h"
#include "pages/workspace/workspace_run.h"

#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

ShellShortcuts::ShellShortcuts(Router& router, Navigator& navigator, QWidget* window)
    : QObject(window), _router(router), _navigator(navigator), _window(window)
{
    // The action is generic, so bind takes either a member function or a lambda.
    const auto bind = [this](QKeySequence keys, auto action) {
        auto* shortcut = new QShortcut(keys, _window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_N), &ShellShortcuts::newProject);
    bind(QKeySequence(Qt::CTRL | Qt::Key_O), &ShellShortcuts::openProject);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Comma), &ShellShortcuts::showSettings);
    bind(QKeySequence(Qt::Key_F5), &ShellShortcuts::run);
    bind(QKeySequence(Qt::SHIFT | Qt::Key_F5), &ShellShortcuts::stopRun);
    // Closing goes through the window, so a workspace with unsaved edits asks first.
    bind(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { _window->close(); });
}

void ShellShortcuts::newProject()
{
    // On the new-project page, Ctrl+N only moves focus to the name field instead of stacking a
    // second page.
    if (auto* page = qobject_cast<NewProjectPage*>(_navigator.top())) {
        page->nameField()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    _leaveTopPage([this](PageSlot slot) { _router.showNewProject(slot); });
}

void ShellShortcuts::openProject()
{
    _leaveTopPage([this](PageSlot slot) { _router.pickAndOpen(slot); });
}

void ShellShortcuts::showSettings()
{
    // This keeps a second settings page from being stacked on the first.
    if (!qobject_cast<SettingsPage*>(_navigator.top()))
        _router.showSettings();
}

void ShellShortcuts::run()
{
    // Run and stop act only when a workspace is on top; other pages ignore F5.
    if (auto* workspace = qobject_cast<CodeEditorPage*>(_navigator.top()))
        workspace->run()->start();
}

void ShellShortcuts::stopRun()
{
    if (auto* workspace = qobject_cast<CodeEditorPage*>(_navigator.top()))
        workspace->run()->stop();
}

void ShellShortcuts::_leaveTopPage(std::function<void(PageSlot)> next)
{
    // Settings is popped first, so the action applies to the page beneath it: with start,
    // workspace and settings stacked, settings goes and the workspace is asked to leave.
    if (qobject_cast<SettingsPage*>(_navigator.top()))
        _navigator.pop();
    QWidget* top = _navigator.top();
    if (auto* workspace = qobject_cast<CodeEditorPage*>(top)) {
        workspace->requestLeave([next = std::move(next)] { next(PageSlot::inPlace); });
        return;
    }
    // With only the start page the next page is pushed; with something above it, e.g. start plus
    // the new-project page, that page is replaced.
    next(_navigator.depth() > 1 ? PageSlot::inPlace : PageSlot::onTop);
}
