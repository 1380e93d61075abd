#pragma once

#include <QDialog>


enum class UnsavedChoice { save, discard, stay };

// Asks what to do with unsaved edits before they would be dropped: those of one tab being closed,
// or those of every tab when the workspace is left. Escape means stay, so nothing is lost by
// dismissing it.
class UnsavedFilePopup : public QDialog {
    Q_OBJECT
public:
    enum class Reason { closingTab, leavingWorkspace };

    UnsavedFilePopup(Reason reason, QWidget* parent);

    UnsavedChoice choice() const { return _choice; }

signals:
    void chosen(UnsavedChoice choice);

private:
    void _choose(UnsavedChoice choice);

    UnsavedChoice _choice = UnsavedChoice::stay;
};
