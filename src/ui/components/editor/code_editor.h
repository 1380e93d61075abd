#pragma once

#include "output/error_places.h"
#include "tiger_check.h"

#include "model/node_type.h"

#include <QHash>
#include <QWidget>

class ChangedOnDiskBar;
class CodeView;
class DiskChanges;
class EditorModel;
class FindBar;
class GoToLineBar;
class QLabel;
class QStackedWidget;
class TabStrip;
class ThemeSwitcher;
struct FileEditor;

// The tabbed editor over the workspace's open files. Every tab keeps its own code view for as long
// as it is open, so unsaved edits, the cursor and the undo history survive switching tabs, opening
// other files, theme changes and resizes. Control+S (or Meta+S) saves the active tab from anywhere
// in the window; a failed save is shown above the code with its reason and the tab stays marked
// unsaved.
//
// Files changed on disk by other programs are followed: a tab without unsaved edits shows the new
// text with its cursor and scroll position kept; a tab with edits, or a save over a file that
// changed since it was read, raises a bar that asks which version to keep.
//
// Tiger tabs are checked while the user types (see TigerAssist); a definition in another file is
// asked of whoever opens files.
//
// The keys work from anywhere in the window while the editor is shown: Control+F finds, Control+H
// replaces, Control+G goes to a line, Control+W closes the active tab, Control+Tab and
// Control+Page Down go to the next tab, with Shift or Page Up to the one before.
class CodeEditor : public QWidget {
    Q_OBJECT
public:
    CodeEditor(EditorModel& model, ProjectType projectType, ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    CodeView* viewOf(const FileEditor& entry) const { return _views.value(&entry); }
    CodeView* currentView() const;
    TabStrip* tabStrip() const { return _tabStrip; }
    ChangedOnDiskBar* changedOnDiskBar() const { return _diskBar; }
    FindBar* findBar() const { return _findBar; }
    GoToLineBar* goToLineBar() const { return _goToLine; }
    // Tabs name their files by their place under this folder.
    void setProjectRoot(const QString& rootPath);
    // Gives the keyboard to the active tab's text.
    void focusCurrent();
    // The reason the last save failed, empty after a successful one.
    QString saveError() const;

    // Saves the active tab; false when it failed (the reason is shown) or when the file changed on
    // disk since it was read (the bar asks).
    bool saveCurrent();
    // Saves every tab with unsaved edits; false when any of them failed.
    bool saveAll() { return saveAllEdits().isEmpty(); }
    // As saveAll, telling why each file that failed was not saved (the reason names the file).
    QStringList saveAllEdits();
    // Closes the tab, first asking what to do with its unsaved edits if it has any.
    void requestClose(FileEditor& entry);
    // Marks the lines the tools last complained about, in the open tabs and in those opened later.
    void setErrorPlaces(error_places::ByFile errorPlaces);
    // Brings the open file's tab forward with the caret at the 1-based line and column; false
    // when the file is not open.
    bool showPlace(const QString& path, int line, int column);

signals:
    // A place in a file that may not be open yet: lines and columns count from 1.
    void placeRequested(const QString& path, int line, int column);

private:
    void _addShortcuts();
    void _closeCurrent();
    // Activates the tab step places to the right, going round the ends.
    void _stepTab(int step);
    // Empty when saved, else why not.
    QString _save(FileEditor& entry);
    void _syncWithModel();
    CodeView* _makeView(FileEditor& entry);
    void _load(CodeView* view, const FileEditor& entry);
    void _showReloaded(FileEditor& entry);
    void _applyTheme();
    tiger_check::OpenTexts _openTigerTexts() const;
    void _showSaveError(const QString& reason);

    EditorModel& _model;
    ProjectType _projectType;
    ThemeSwitcher& _themeSwitcher;
    TabStrip* _tabStrip;
    QLabel* _saveError;
    ChangedOnDiskBar* _diskBar;
    FindBar* _findBar;
    GoToLineBar* _goToLine;
    DiskChanges* _diskChanges;
    QStackedWidget* _stack;
    QHash<const FileEditor*, CodeView*> _views;
    error_places::ByFile _errorPlaces;
};
