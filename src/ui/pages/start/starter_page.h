#pragma once

#include <QWidget>

class PreviousProjectsList;
class ThemeSwitcher;

// The home page: the name and welcome on the left, the recent projects and the buttons that
// create or open a project on the right.
class StarterPage : public QWidget {
    Q_OBJECT
public:
    explicit StarterPage(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    PreviousProjectsList* previousProjects() const { return _previousProjects; }

signals:
    // What the user asked for; the shell decides which page that leads to.
    void newProjectRequested();
    void openProjectRequested();
    void settingsRequested();
    void recentProjectChosen(const QString& path);

private:
    QWidget* _buildWelcomePane();
    QWidget* _buildProjectsPane();

    ThemeSwitcher& _themeSwitcher;
    PreviousProjectsList* _previousProjects = nullptr;
};
