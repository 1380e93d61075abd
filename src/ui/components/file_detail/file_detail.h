#pragma once

#include "model/node_type.h"

#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class BusyIndicator;
class CodeEditor;
class EditorModel;
class OutputBox;
class Project;
class ThemeSwitcher;
struct OutputPlace;

// The right part of the workspace: the tabbed editor over the files the user picked, newest
// first, with the output pane over its bottom. Picking a file that is already open brings its tab
// forward; a file is read off the user-interface thread, so nothing that is slow or never ends
// (a huge file, a FIFO) can freeze the window. A place clicked in the output, or a definition in
// another file, opens that file at its line and column.
class FileDetail : public QWidget {
    Q_OBJECT
public:
    FileDetail(std::shared_ptr<const Project> project, ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);
    ~FileDetail() override;

    // Opens the file as the first, active tab, or activates its tab when it is open already.
    void showEntry(const QString& path);
    // As showEntry, then puts the caret at the 1-based line and column.
    void showPlace(const QString& path, int line, int column);

    EditorModel& editorModel() const { return *_model; }
    CodeEditor* codeEditor() const { return _codeEditor; }
    OutputBox* outputBox() const { return _outputBox; }
    ProjectType projectType() const { return _projectType; }
    bool isReading() const { return !_pendingReads.isEmpty(); }

signals:
    // A read finished and its tab is open.
    void entryOpened(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _layOut();
    void _applyStyle();
    void _openClickedPlace(const OutputPlace& place);

    struct PendingPlace {
        QString path;
        int line;
        int column;
    };

    std::shared_ptr<const Project> _project;
    ThemeSwitcher& _themeSwitcher;
    ProjectType _projectType;
    EditorModel* _model;
    CodeEditor* _codeEditor;
    BusyIndicator* _busy;
    OutputBox* _outputBox;
    QSet<QString> _pendingReads;
    // Where the caret goes once the file being read is open.
    std::optional<PendingPlace> _pendingPlace;
};
