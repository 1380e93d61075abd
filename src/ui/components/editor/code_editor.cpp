/*
 * Hosts one CodeView per open file of the EditorModel in a stacked widget, under a tab strip and
 * the save-error, changed-on-disk, find and go-to-line bars. The model is the source of truth:
 * each changed signal runs _syncWithModel, which makes views for new entries, deletes views of
 * closed ones and shows the current one, with views keyed by the FileEditor's address. Saving
 * hands a view's text to the model and is refused while the file changed on disk; closing a tab
 * with edits asks through UnsavedFilePopup first. A theme change recolours every view and bar.
 */
#include "code_editor.h"

#include "changed_on_disk_bar.h"
#include "code_highlighting.h"
#include "code_view.h"
#include "editing/disk_changes.h"
#include "find_bar.h"
#include "go_to_line_bar.h"
#include "editing/editor_model.h"
#include "tab_strip.h"
#include "tiger_assist.h"

#include "look/mark_colours.h"
#include "look/theme_switcher.h"
#include "components/popups/unsaved_file_popup.h"
#include "error.h"
#include "run/run_target.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

CodeEditor::CodeEditor(EditorModel& model, ProjectType projectType, ThemeSwitcher& themeSwitcher, QWidget* parent)
    : QWidget(parent),
      _model(model),
      _projectType(projectType),
      _themeSwitcher(themeSwitcher),
      _tabStrip(new TabStrip(model, this)),
      _saveError(new QLabel(this)),
      _diskBar(new ChangedOnDiskBar(this)),
      _findBar(new FindBar(this)),
      _goToLine(new GoToLineBar(this)),
      _diskChanges(new DiskChanges(model, this)),
      _stack(new QStackedWidget(this))
{
    _saveError->setObjectName(QStringLiteral("saveError"));
    _saveError->setTextFormat(Qt::PlainText);
    _saveError->setWordWrap(true);
    _saveError->setContentsMargins(10, 4, 10, 4);
    _saveError->setAutoFillBackground(true);
    // The save-error label and the disk bar stay hidden until a save fails or the current file
    // changed on disk.
    _saveError->hide();
    _diskBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_tabStrip);
    layout->addWidget(_saveError);
    layout->addWidget(_diskBar);
    layout->addWidget(_findBar);
    layout->addWidget(_goToLine);
    layout->addWidget(_stack, 1);

    _addShortcuts();
    connect(_tabStrip, &TabStrip::tabPressed, &_model, &EditorModel::changeIndexTo);
    // Closing goes through requestClose, so a tab with unsaved edits is asked about instead of
    // dropped.
    connect(_tabStrip, &TabStrip::closePressed, this, [this](FileEditor* entry) { requestClose(*entry); });
    connect(&_model, &EditorModel::changed, this, &CodeEditor::_syncWithModel);
    connect(&_model, &EditorModel::reloaded, this, &CodeEditor::_showReloaded);
    connect(_diskBar->reloadButton(), &QPushButton::clicked, this, [this] {
        // The bar shows only with a file open, but the guard keeps a click from reaching
        // getFileWithIndex with none.
        if (_model.numberOfFiles() > 0)
            _diskChanges->reload(_model.getFileWithIndex(_model.currentIndex()));
    });
    connect(_diskBar->keepButton(), &QPushButton::clicked, this, [this] {
        if (_model.numberOfFiles() > 0)
            _model.keepMyVersion(_model.getFileWithIndex(_model.currentIndex()));
    });
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, &CodeEditor::_applyTheme);
    _applyTheme();
    // Run once here so files already open in the model get their views at once.
    _syncWithModel();
}

void CodeEditor::_addShortcuts()
{
    // The keys work from anywhere in the window while this editor is shown (file tree, output
    // pane, app bar included); other pages and dialogs hide it or are windows of their own.
    const auto bind = [this](std::initializer_list<QKeySequence> keys, auto action) {
        for (const QKeySequence& sequence : keys) {
            auto* shortcut = new QShortcut(sequence, this);
            // Qt::CTRL is Command on macOS, so Ctrl+S and Meta+S there cover both Command+S and
            // Control+S.
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, action);
        }
    };
    bind({QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::META | Qt::Key_S)}, &CodeEditor::saveCurrent);
    bind({QKeySequence(Qt::CTRL | Qt::Key_W)}, &CodeEditor::_closeCurrent);
    bind({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, [this] { _stepTab(1); });
    // Shift+Tab arrives as Backtab.
    bind({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         [this] { _stepTab(-1); });
    // Wraps an action so it runs only while a file is shown, as the find and go-to-line bars need
    // a view.
    const auto whenOpen = [this](auto action) {
        return [this, action] {
            if (currentView())
                action();
        };
    };
    bind({QKeySequence(Qt::CTRL | Qt::Key_F)}, whenOpen([this] { _findBar->openFind(); }));
    bind({QKeySequence(Qt::CTRL | Qt::Key_H)}, whenOpen([this] { _findBar->openReplace(); }));
    bind({QKeySequence(Qt::Key_F3)}, whenOpen([this] { _findBar->findNext(); }));
    bind({QKeySequence(Qt::SHIFT | Qt::Key_F3)}, whenOpen([this] { _findBar->findPrevious(); }));
    bind({QKeySequence(Qt::CTRL | Qt::Key_G)}, whenOpen([this] { _goToLine->open(); }));
}

void CodeEditor::_closeCurrent()
{
    if (_model.numberOfFiles() > 0)
        requestClose(_model.getFileWithIndex(_model.currentIndex()));
}

void CodeEditor::_stepTab(int step)
{
    const int count = _model.numberOfFiles();
    if (count < 2)
        return;
    // Adding count keeps the index from going negative: three files at index 0 stepping -1 give (0
    // - 1 + 3) % 3 = 2, the last tab.
    _model.changeIndexTo((_model.currentIndex() + step + count) % count);
    focusCurrent();
}

void CodeEditor::setProjectRoot(const QString& rootPath)
{
    _tabStrip->setProjectRoot(rootPath);
}

void CodeEditor::focusCurrent()
{
    if (CodeView* view = currentView())
        view->setFocus(Qt::OtherFocusReason);
}

CodeView* CodeEditor::currentView() const
{
    if (_model.numberOfFiles() == 0)
        return nullptr;
    return viewOf(_model.getFileWithIndex(_model.currentIndex()));
}

QString CodeEditor::saveError() const
{
    // A hidden label means no current failure, since a successful save hides it.
    return _saveError->isHidden() ? QString() : _saveError->text();
}

bool CodeEditor::saveCurrent()
{
    if (_model.numberOfFiles() == 0)
        return true;
    // True when nothing is open or the save went through; any failure text means false.
    return _save(_model.getFileWithIndex(_model.currentIndex())).isEmpty();
}

QStringList CodeEditor::saveAllEdits()
{
    QStringList failures;
    for (int index = 0; index < _model.numberOfFiles(); ++index) {
        FileEditor& entry = _model.getFileWithIndex(index);
        // Only files with edits are saved; each failure adds its own message, and the others are
        // still tried.
        if (!entry.hasUnsavedEdits)
            continue;
        if (const QString failure = _save(entry); !failure.isEmpty())
            failures << failure;
    }
    return failures;
}

QString CodeEditor::_save(FileEditor& entry)
{
    CodeView* view = viewOf(entry);
    // A read-only entry or one without a view counts as saved, with no message.
    if (entry.readOnly || !view)
        return {};
    try {
        // The disk check comes before any write: the entry is marked changed so _syncWithModel can
        // show the disk bar, and the message is returned without touching the save-error label.
        if (_model.changedOnDisk(entry)) {
            _model.setDiskState(entry, DiskState::changed);
            return QStringLiteral("Cannot save %1: it changed on disk since it was read; choose which version to keep.")
                .arg(entry.path);
        }
        const QString text = view->wholeText();
        // A QuillonError while the model takes the text lands in the catch, shown in the
        // save-error label and returned.
        _model.updateCodeOfIndex(_model.indexOf(entry), text);
        // Clearing the modified flag fires modificationChanged, which clears hasUnsavedEdits in
        // the model through the connection made in _makeView.
        view->setModified(false);
        _saveError->hide();
        return {};
    } catch (const QuillonError& error) {
        _showSaveError(error.message());
        return error.message();
    }
}

void CodeEditor::requestClose(FileEditor& entry)
{
    if (!entry.hasUnsavedEdits) {
        _model.closeFile(entry);
        return;
    }
    // The asked-about tab becomes current first, so the question is about the file in view.
    _model.changeIndexTo(_model.indexOf(entry));
    auto* popup = new UnsavedFilePopup(UnsavedFilePopup::Reason::closingTab, this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // The tab may be closed some other way while the question is open; only a tab still open is
    // saved or closed.
    const FileEditor* asked = &entry;
    connect(popup, &UnsavedFilePopup::chosen, this, [this, asked](UnsavedChoice choice) {
        const int index = _model.indexOf(*asked);
        if (index < 0 || choice == UnsavedChoice::stay)
            return;
        FileEditor& stillOpen = _model.getFileWithIndex(index);
        // A failed save leaves the tab open with its edits.
        if (choice == UnsavedChoice::save && !_save(stillOpen).isEmpty())
            return;
        _model.closeFile(stillOpen);
    });
    popup->open();
}

void CodeEditor::_showSaveError(const QString& reason)
{
    _saveError->setText(reason);
    _saveError->show();
}

void CodeEditor::setErrorPlaces(error_places::ByFile errorPlaces)
{
    _errorPlaces = std::move(errorPlaces);
    // Marks are applied to every open view again; a file missing from the map gets a
    // default-constructed value.
    for (auto view = _views.cbegin(); view != _views.cend(); ++view)
        view.value()->markErrorLines(_errorPlaces.value(error_places::keyOf(view.key()->path)));
}

bool CodeEditor::showPlace(const QString& path, int line, int column)
{
    // A file that is not open is not opened here; the caller gets false.
    const int index = _model.indexOfPath(path);
    if (index < 0)
        return false;
    _model.changeIndexTo(index);
    CodeView* view = viewOf(_model.getFileWithIndex(index));
    view->setCursorPosition(line - 1, column - 1);
    view->ensureLineVisible(line - 1);
    view->setFocus();
    return true;
}

tiger_check::OpenTexts CodeEditor::_openTigerTexts() const
{
    tiger_check::OpenTexts texts;
    // A tab without edits holds what the disk holds, where the check reads it anyway.
    for (auto view = _views.cbegin(); view != _views.cend(); ++view) {
        // Only Tiger tabs with unsaved edits are handed to the check, keyed like the error places.
        if (view.key()->hasUnsavedEdits && run_target::isTigerSource(view.key()->path))
            texts.insert(error_places::keyOf(view.key()->path), view.value()->wholeText());
    }
    return texts;
}

CodeView* CodeEditor::_makeView(FileEditor& entry)
{
    const Theme& theme = _themeSwitcher.currentTheme();
    // Colours come from the theme at creation; later changes reach the view through _applyTheme.
    auto* view = new CodeView(grammarFor(_projectType), *theme.codeTheme, theme.primaryContainer, markColoursFor(theme));
    _load(view, entry);
    view->markErrorLines(_errorPlaces.value(error_places::keyOf(entry.path)));
    FileEditor* edited = &entry;
    // TigerAssist is added only for Tiger sources; its callbacks read the entry's path and the
    // open texts each time they are asked.
    if (run_target::isTigerSource(entry.path)) {
        auto* assist = new TigerAssist(
            *view, [edited] { return error_places::keyOf(edited->path); }, [this] { return _openTigerTexts(); });
        connect(assist, &TigerAssist::definitionElsewhere, this, &CodeEditor::placeRequested);
    }
    // The view's modified flag is mirrored into the model, both on the first edit and when a save
    // or load clears it.
    connect(view, &QsciScintilla::modificationChanged, this,
            [this, edited](bool modified) { _model.setHasUnsavedEdits(*edited, modified); });
    _stack->addWidget(view);
    // The key is the entry's address, so lookups hold only while the model keeps each open entry
    // at one address.
    _views.insert(&entry, view);
    return view;
}

void CodeEditor::_load(CodeView* view, const FileEditor& entry)
{
    // The loaded text is no edit: keeping an undo copy of a large file would only cost time.
    view->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    // Read-only is lifted so setText can replace a read-only file's text, and set back from the
    // entry at the end.
    view->setReadOnly(false);
    view->setText(entry.code);
    view->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    // Emptying the undo buffer keeps undo from going back past the load, for example to the text
    // before a reload.
    view->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    // Loading does not count as an edit, so hasUnsavedEdits is cleared through
    // modificationChanged.
    view->setModified(false);
    view->setReadOnly(entry.readOnly);
}

void CodeEditor::_showReloaded(FileEditor& entry)
{
    CodeView* view = viewOf(entry);
    if (!view)
        return;
    // Cursor and scroll position are kept across the reload, then clamped to the new text.
    int line = 0;
    int index = 0;
    view->getCursorPosition(&line, &index);
    const int firstVisibleLine = view->firstVisibleLine();
    const long horizontalOffset = view->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET);
    _load(view, entry);
    line = std::min(line, view->lines() - 1);
    index = std::min(index, int(view->text(line).remove(u'\n').size()));
    view->setCursorPosition(line, index);
    view->setFirstVisibleLine(firstVisibleLine);
    view->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, horizontalOffset);
}

void CodeEditor::_syncWithModel()
{
    // The set of entries still in the model, to tell which views belong to closed files.
    QSet<const FileEditor*> open;
    for (int index = 0; index < _model.numberOfFiles(); ++index) {
        FileEditor& entry = _model.getFileWithIndex(index);
        open.insert(&entry);
        if (!_views.contains(&entry))
            _makeView(entry);
    }
    for (auto it = _views.begin(); it != _views.end();) {
        if (open.contains(it.key())) {
            ++it;
            continue;
        }
        // Disconnected first so a dying view's modificationChanged cannot reach an entry that is
        // already closed; it is removed from the stack before its map slot is erased.
        it.value()->disconnect(this);
        it.value()->deleteLater();
        _stack->removeWidget(it.value());
        it = _views.erase(it);
    }
    const bool anyOpen = _model.numberOfFiles() > 0;
    _tabStrip->setVisible(anyOpen);
    _stack->setVisible(anyOpen);
    // With no file open, a leftover save error has nothing to refer to.
    if (!anyOpen)
        _saveError->hide();
    // The disk bar shows only for the current file, and only while its state is changed.
    _diskBar->setVisible(anyOpen && _model.getFileWithIndex(_model.currentIndex()).diskState == DiskState::changed);
    if (CodeView* current = currentView())
        _stack->setCurrentWidget(current);
    // With no file open both bars get a null view and are hidden below.
    _findBar->setView(currentView());
    _goToLine->setView(currentView());
    if (!anyOpen) {
        _findBar->hide();
        _goToLine->hide();
    }
}

void CodeEditor::_applyTheme()
{
    const Theme& theme = _themeSwitcher.currentTheme();
    // std::as_const avoids detaching the shared container just to walk it.
    for (CodeView* view : std::as_const(_views))
        view->setColours(*theme.codeTheme, theme.primaryContainer, markColoursFor(theme));
    _findBar->setHitColours(theme.primary, theme.onPrimaryContainer);
    // The label fills its background from the palette, as set in the constructor, so both colours
    // go through the palette.
    QPalette palette = _saveError->palette();
    palette.setColor(QPalette::Window, theme.onBackground);
    palette.setColor(QPalette::WindowText, theme.onPrimaryContainer);
    _saveError->setPalette(palette);
}
