#pragma once

#include <QObject>

#include <functional>

class Navigator;
class Router;
class QWidget;
enum class PageSlot;

// The keys that work on every page of the window: Control+N starts a new project, Control+O
// opens one, Control+, shows the settings and Control+Q quits; in a workspace F5 runs and
// Shift+F5 stops the run. They do what the page's own
// buttons do: the settings page is left first, and a workspace with unsaved edits asks before it
// is replaced or the window closes. The router makes the pages.
class ShellShortcuts : public QObject {
    Q_OBJECT
public:
    ShellShortcuts(Router& router, Navigator& navigator, QWidget* window);

    void newProject();
    void openProject();
    void showSettings();
    void run();
    void stopRun();

private:
    // Leaves the settings page if it is on top, asks the workspace under it about unsaved edits,
    // then runs next with where a project's page goes: over the start page, or in place of the
    // page left.
    void _leaveTopPage(std::function<void(PageSlot)> next);

    Router& _router;
    Navigator& _navigator;
    QWidget* _window;
};
