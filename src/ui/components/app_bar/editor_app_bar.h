#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class FileProvider;
class Project;
class QAbstractButton;
class QLabel;
class RunButton;
class RunController;
class SoundPlayer;
struct AppContext;

// The strip across the top of the workspace: back, then at its far end the run button, "New
// project", "Open project" and settings. Leaving the workspace by any of these goes through the
// page's leave request, so unsaved edits are asked about first; where the user goes next is the
// shell's to decide, so the bar only signals.
class EditorAppBar : public QWidget {
    Q_OBJECT
public:
    // Runs the given way out of the workspace at once, or after the user settled unsaved edits.
    using LeaveRequest = std::function<void(std::function<void()> leave)>;

    EditorAppBar(std::shared_ptr<const Project> project, AppContext& context, FileProvider& fileProvider,
                 LeaveRequest leaveRequest, QWidget* parent = nullptr);
    ~EditorAppBar() override;

    RunButton* runButton() const { return _runButton; }
    RunController& runController() const { return *_runController; }
    QAbstractButton* backButton() const { return _backButton; }
    QAbstractButton* newProjectButton() const { return _newProjectButton; }
    QAbstractButton* openProjectButton() const { return _openProjectButton; }

signals:
    // Each is sent once the user has settled any unsaved edits.
    void newProjectRequested();
    void openProjectRequested();
    void settingsRequested();

private:
    void _onRunPressed();

    FileProvider& _fileProvider;
    LeaveRequest _leaveRequest;
    SoundPlayer* _soundPlayer;
    RunController* _runController;
    QAbstractButton* _backButton;
    RunButton* _runButton;
    QAbstractButton* _newProjectButton;
    QAbstractButton* _openProjectButton;
    QLabel* _problem;
};
