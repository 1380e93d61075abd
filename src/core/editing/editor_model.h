#pragma once

#include "editor_model_style.h"
#include "file_editor.h"

#include <QObject>

#include <memory>
#include <vector>

// The open files of the workspace in tab order, and which one is active. It lives as long as the
// workspace page, so nothing about the open tabs is lost when the page redraws. Notifies on every
// change.
class EditorModel : public QObject {
    Q_OBJECT
public:
    explicit EditorModel(EditorModelStyle style = {}, QObject* parent = nullptr);

    int numberOfFiles() const { return int(_allFiles.size()); }
    FileEditor& getFileWithIndex(int index) const { return *_allFiles.at(size_t(index)); }
    const QString& getCodeWithIndex(int index) const { return getFileWithIndex(index).code; }
    // -1 when no open file has this path.
    int indexOfPath(const QString& path) const;
    int indexOf(const FileEditor& entry) const;
    int currentIndex() const { return _currentPositionInFiles; }
    bool hasUnsavedEdits() const;

    const EditorModelStyle& style() const { return _style; }
    void setStyle(const EditorModelStyle& style);

    // Puts the file in front of the others and makes it the active tab.
    void openFile(std::unique_ptr<FileEditor> entry);
    // Writes the text to the entry's file atomically, in the file's own encoding and line format,
    // and records it as the entry's code. Throws QuillonError with the reason; the entry is then left unchanged.
    void updateCodeOfIndex(int index, const QString& code);
    void setHasUnsavedEdits(FileEditor& entry, bool hasUnsavedEdits);

    // True when the file on disk holds something other than what the entry last read or saved. A
    // missing file is no change: a save writes it again.
    bool changedOnDisk(const FileEditor& entry) const;
    // The file as read again becomes the entry's saved text; the tab's view follows (reloaded).
    void reloadFile(FileEditor& entry, SourceFile file);
    // The disk still holds the entry's text, under a new stamp.
    void noteSameOnDisk(FileEditor& entry, const DiskStamp& stamp);
    void setDiskState(FileEditor& entry, DiskState state);
    // The entry's file was renamed or moved by the user: the tab follows it, edits and all.
    void setPath(FileEditor& entry, const QString& path);
    // The user keeps the tab's text over the version now on disk: a later save writes over that
    // version without asking again.
    void keepMyVersion(FileEditor& entry);
    // The active tab stays active unless it is the one closed; then its right neighbour, or the new
    // last tab, takes over.
    void closeFile(const FileEditor& entry);
    void changeIndexTo(int index);

signals:
    void changed();
    void reloaded(FileEditor& entry);

private:
    std::vector<std::unique_ptr<FileEditor>> _allFiles;
    int _currentPositionInFiles = 0;
    EditorModelStyle _style;
};
