#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class Project;
class QAbstractButton;
class QLabel;
class RunButton;
class RunController;
class RunStatus;
class SoundPlayer;
struct AppContext;

// The strip across the top of the workspace: back, then at its far end the run's status, the run
// button, "New project", "Open project" and settings. Leaving the workspace by any of these goes through the
// page's leave request, so unsaved edits are asked about first; where the user goes next is the
// shell's to decide, so the bar only signals.
class EditorAppBar : public QWidget {
    Q_OBJECT
public:
    // Shows why something failed that no other place shows (the output file could not be
    // written, a file could not be saved before a run); an empty reason hides it.
    void showProblem(const QString& reason);
    QString problemText() const;

    // Runs the given way out of the workspace at once, or after the user settled unsaved edits.
    using LeaveRequest = std::function<void(std::function<void()> leave)>;

    EditorAppBar(std::shared_ptr<const Project> project, AppContext& context, LeaveRequest leaveRequest,
                 QWidget* parent = nullptr);
    ~EditorAppBar() override;

    RunButton* runButton() const { return _runButton; }
    RunController& runController() const { return *_runController; }
    RunStatus* runStatus() const { return _runStatus; }
    QAbstractButton* backButton() const { return _backButton; }
    QAbstractButton* newProjectButton() const { return _newProjectButton; }
    QAbstractButton* openProjectButton() const { return _openProjectButton; }

signals:
    // Run was pressed while no run is in progress; whoever owns the files decides what runs.
    void runRequested();
    // Each is sent once the user has settled any unsaved edits.
    void newProjectRequested();
    void openProjectRequested();
    void settingsRequested();

private:
    void _onRunPressed();

    LeaveRequest _leaveRequest;
    SoundPlayer* _soundPlayer;
    RunController* _runController;
    QAbstractButton* _backButton;
    RunButton* _runButton;
    RunStatus* _runStatus;
    QAbstractButton* _newProjectButton;
    QAbstractButton* _openProjectButton;
    QLabel* _problem;
};
