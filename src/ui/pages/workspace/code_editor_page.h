#pragma once

#include <QWidget>

#include <memory>

struct AppContext;
class Project;

// The page on which one open project is worked on. It owns the project while it is shown.
class CodeEditorPage : public QWidget {
    Q_OBJECT
public:
    CodeEditorPage(std::shared_ptr<Project> project, AppContext& context, QWidget* parent = nullptr);
    ~CodeEditorPage() override;

    const Project& project() const { return *_project; }

private:
    std::shared_ptr<Project> _project;
    AppContext& _context;
};
