#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class EditorAppBar;
class FileDetail;
class FileProvider;
class FileTree;
class WorkspaceRun;
class Project;
struct AppContext;

// The page on which one open project is worked on: the app bar across the top, the file tree on
// the left and the editor with the output pane over the theme's logo on the right. It owns the
// project and the file selection while it is shown. Its parts keep their own state and follow
// the selection and the theme, so nothing the user did is lost when either changes. Leaving it
// (back, "New project", "Open project", closing the window) asks first about unsaved edits.
class CodeEditorPage : public QWidget {
    Q_OBJECT
public:
    CodeEditorPage(std::shared_ptr<Project> project, AppContext& context, QWidget* parent = nullptr);
    ~CodeEditorPage() override;

    const Project& project() const { return *_project; }
    FileProvider& fileProvider() const { return *_fileProvider; }
    EditorAppBar* appBar() const { return _appBar; }
    FileTree* fileTree() const { return _fileTree; }
    FileDetail* fileDetail() const { return _fileDetail; }
    WorkspaceRun* run() const { return _run; }

    // Runs leave at once when no tab has unsaved edits; otherwise asks whether to save them,
    // discard them or stay, and runs it after a save that worked or a discard.
    void requestLeave(std::function<void()> leave);

signals:
    // Where the user wants to go from here; the shell decides what that means.
    void newProjectRequested();
    void openProjectRequested();
    void settingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _markDeleted(const QString& path);
    void _followRename(const QString& oldPath, const QString& newPath);

    std::shared_ptr<Project> _project;
    AppContext& _context;
    FileProvider* _fileProvider;
    EditorAppBar* _appBar;
    FileTree* _fileTree;
    FileDetail* _fileDetail;
    WorkspaceRun* _run;
    bool _closeSettled = false;
};
