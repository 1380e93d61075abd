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
    // Writes the text to the entry's file atomically, in the file's own line format, and records it
    // as the entry's code. Throws QuillonError with the reason; the entry is then left unchanged.
    void updateCodeOfIndex(int index, const QString& code);
    void setHasUnsavedEdits(FileEditor& entry, bool hasUnsavedEdits);
    // The active tab stays active unless it is the one closed; then its right neighbour, or the new
    // last tab, takes over.
    void closeFile(const FileEditor& entry);
    void changeIndexTo(int index);

signals:
    void changed();

private:
    std::vector<std::unique_ptr<FileEditor>> _allFiles;
    int _currentPositionInFiles = 0;
    EditorModelStyle _style;
};
