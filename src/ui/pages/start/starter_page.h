#pragma once

#include <QWidget>

struct AppContext;
class PreviousProjectsList;

// The home page: the name and welcome on the left, the recent projects and the buttons that
// create or open a project on the right.
class StarterPage : public QWidget {
    Q_OBJECT
public:
    explicit StarterPage(AppContext& context, QWidget* parent = nullptr);

    PreviousProjectsList* previousProjects() const { return _previousProjects; }

private:
    QWidget* _buildWelcomePane();
    QWidget* _buildProjectsPane();

    AppContext& _context;
    PreviousProjectsList* _previousProjects = nullptr;
};
