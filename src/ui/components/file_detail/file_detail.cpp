/*
 * Hosts the code editor and the output pane for one project and opens files into the editor model.
 * A file that is not open yet is read on a worker thread. A set of in-flight absolute paths stops
 * the same file being read twice, and the busy indicator shows while any read is pending. A line
 * and column asked for in an unopened file is parked in _pendingPlace and applied when entryOpened
 * reports that file. The theme and the widget's height feed the model's style, and the layout
 * sizes the editor from that style.
 */
#include "file_detail.h"

#include "busy_indicator.h"

#include "look/app_look.h"
#include "look/theme_switcher.h"
#include "components/editor/code_editor.h"
#include "editing/editor_model.h"
#include "components/editor/tab_strip.h"
#include "components/output_box/output_box.h"
#include "components/output_box/output_view.h"
#include "model/node.h"
#include "model/project.h"
#include "output/file_utils.h"
#include "output/output_place.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

FileDetail::FileDetail(std::shared_ptr<const Project> project, ThemeSwitcher& themeSwitcher, QWidget* parent)
    : QWidget(parent),
      _project(std::move(project)),
      _themeSwitcher(themeSwitcher),
      _projectType(_project->kind()),
      _model(new EditorModel({}, this)),
      _codeEditor(new CodeEditor(*_model, _projectType, themeSwitcher, this)),
      _busy(new BusyIndicator(this)),
      _outputBox(new OutputBox(_project->getRootNode().getPath(),
                               file_utils::outputFilePath(_project->getRootNode().getPath()), themeSwitcher, this))
{
    _busy->hide();
    _codeEditor->setProjectRoot(_project->getRootNode().getPath());
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, &FileDetail::_applyStyle);
    // Each change of output lines is parsed again into error places for the editor.
    connect(_outputBox->view(), &OutputView::linesChanged, this, [this] {
        _codeEditor->setErrorPlaces(
            error_places::fromOutput(_outputBox->view()->lines(), _project->getRootNode().getPath()));
    });
    connect(_outputBox->view(), &OutputView::placeClicked, this, &FileDetail::_openClickedPlace);
    connect(_codeEditor, &CodeEditor::placeRequested, this, &FileDetail::showPlace);
    connect(this, &FileDetail::entryOpened, this, [this](const QString& path) {
        // Only the latest parked place is kept; a different file finishing its read leaves it
        // waiting.
        if (!_pendingPlace || _pendingPlace->path != path)
            return;
        const PendingPlace place = *std::exchange(_pendingPlace, std::nullopt);
        _codeEditor->showPlace(place.path, place.line, place.column);
    });
    _applyStyle();
}

FileDetail::~FileDetail() = default;

void FileDetail::showEntry(const QString& path)
{
    if (path.isEmpty())
        return;
    // A file that is already open only switches tabs: no read and no busy indicator.
    const int open = _model->indexOfPath(path);
    if (open >= 0) {
        _model->changeIndexTo(open);
        _codeEditor->focusCurrent();
        return;
    }
    // Keying by absolute path means a second request for the same file, made before its read ends,
    // returns here without starting another read.
    const QString key = QFileInfo(path).absoluteFilePath();
    if (_pendingReads.contains(key))
        return;
    _pendingReads.insert(key);
    _busy->show();
    _layOut();

    auto* reading = new QFutureWatcher<SourceFile>(this);
    connect(reading, &QFutureWatcher<SourceFile>::finished, this, [this, reading, path, key] {
        reading->deleteLater();
        _pendingReads.remove(key);
        // The indicator stays up while other reads are still pending.
        _busy->setVisible(!_pendingReads.isEmpty());
        // The same file may have been opened by another route while this read was under way.
        if (_model->indexOfPath(path) < 0)
            _model->openFile(FileEditor::opened(path, reading->result()));
        // The file was picked to be worked on; the keys go to its text.
        _model->changeIndexTo(_model->indexOfPath(path));
        _codeEditor->focusCurrent();
        emit entryOpened(path);
    });
    reading->setFuture(QtConcurrent::run(source_file::read, path));
}

void FileDetail::showPlace(const QString& path, int line, int column)
{
    // When the file is already open, the caret moves at once and any older parked place is
    // dropped; otherwise the place waits for the read that showEntry starts, or for one already
    // running.
    if (_codeEditor->showPlace(path, line, column)) {
        _pendingPlace.reset();
        return;
    }
    _pendingPlace = PendingPlace{path, line, column};
    showEntry(path);
}

void FileDetail::_openClickedPlace(const OutputPlace& place)
{
    const PlaceTarget target = output_place::resolve(place, _project->getRootNode().getPath());
    _outputBox->showStatus(target.problem);
    // Only a place that resolved without a problem is opened.
    if (target.problem.isEmpty())
        showPlace(target.filePath, place.line, place.column);
}

void FileDetail::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The editor's height depends on this widget's height, so the style is computed again on every
    // resize.
    _applyStyle();
}

void FileDetail::_applyStyle()
{
    EditorModelStyle style = app_look::editorStyleFor(_themeSwitcher.currentTheme());
    // The code, its last line and its horizontal scroll bar end where the collapsed output pane
    // begins; only a pane the user pulls up covers them.
    style.editorHeight = std::max(0, height() - TabStrip::stripHeight - _outputBox->collapsedHeight());
    _model->setStyle(style);
    _busy->setColour(_themeSwitcher.currentTheme().primary);
    _layOut();
}

void FileDetail::_layOut()
{
    const int editorHeight = _model->style().editorHeight;
    _codeEditor->setGeometry(0, 0, width(), TabStrip::stripHeight + editorHeight);
    // The indicator is centred across the width and sits a third of the way down.
    _busy->move((width() - _busy->width()) / 2, (height() - _busy->height()) / 3);
    _busy->raise();
    // The output box is raised last so it lies over the editor when it is pulled up.
    _outputBox->raise();
}
