/*
 * Find-and-replace bar for the attached CodeView. _search runs text_search::findAll over the
 * view's whole text, keeps each hit both as a text position and as a UTF-8 position, and boxes
 * every hit with hitIndicator. _followSelection frames the hit that matches the selection with
 * currentHitIndicator and updates the count label. Edits made while the bar is visible restart a
 * single-shot timer that searches again. Navigation and replacing call _searchIfStale first, so
 * they never act on hits from older text. Without a view, most actions return early.
 */
#include "find_bar.h"

#include "code_view.h"

#include "look/look_roles.h"

#include <Qsci/qsciscintilla.h>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Long enough for a burst of typing to end before the file is searched again.
constexpr int searchAfterEditsMs = 250;

// TabFocus lets a click toggle the option without taking the keyboard focus from the find field.
QToolButton* makeOption(const QString& label, const QString& tip, QWidget* parent)
{
    auto* option = new QToolButton(parent);
    option->setText(label);
    option->setToolTip(tip);
    option->setCheckable(true);
    option->setFocusPolicy(Qt::TabFocus);
    return option;
}

// Enter is handled by the fields' event filter, so these buttons are kept from becoming a default
// button that Enter would press.
QPushButton* makeAction(const QString& label, QWidget* parent)
{
    auto* action = new QPushButton(label, parent);
    action->setAutoDefault(false);
    return action;
}

// Gives the Scintilla parameters zero defaults and returns the message's result, so most calls fit
// on one line.
long sendTo(QsciScintilla* view, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return view->SendScintilla(message, wParam, lParam);
}

} // namespace

FindBar::FindBar(QWidget* parent)
    : QWidget(parent),
      _find(new QLineEdit(this)),
      _matchCase(makeOption(tr("Aa"), tr("Match case"), this)),
      _wholeWord(makeOption(tr("W"), tr("Whole word"), this)),
      _regularExpression(makeOption(tr(".*"), tr("Regular expression"), this)),
      _count(new QLabel(this)),
      _replaceRow(new QWidget(this)),
      _replace(new QLineEdit(_replaceRow)),
      _afterEdits(new QTimer(this))
{
    setObjectName(QStringLiteral("findBar"));
    look_roles::setSurface(this, Surface::onBackground);
    _find->setObjectName(QStringLiteral("findField"));
    _find->setPlaceholderText(tr("Find"));
    _find->installEventFilter(this);
    _replace->setObjectName(QStringLiteral("replaceField"));
    _replace->setPlaceholderText(tr("Replace with"));
    _replace->installEventFilter(this);
    _count->setObjectName(QStringLiteral("findCount"));
    _count->setTextFormat(Qt::PlainText);
    _count->setMinimumWidth(120);
    // Each edit restarts the timer, so a burst of edits leads to one search, searchAfterEditsMs
    // after the last edit.
    _afterEdits->setSingleShot(true);
    _afterEdits->setInterval(searchAfterEditsMs);

    auto* previous = makeAction(tr("Previous"), this);
    previous->setToolTip(tr("Previous match (Shift+Enter, Shift+F3)"));
    auto* next = makeAction(tr("Next"), this);
    next->setToolTip(tr("Next match (Enter, F3)"));
    auto* closeButton = makeAction(tr("Close"), this);
    closeButton->setToolTip(tr("Close (Escape)"));
    auto* replaceOne = makeAction(tr("Replace"), _replaceRow);
    auto* replaceEvery = makeAction(tr("Replace all"), _replaceRow);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    layout->addWidget(_find, 0, 0);
    layout->addWidget(_matchCase, 0, 1);
    layout->addWidget(_wholeWord, 0, 2);
    layout->addWidget(_regularExpression, 0, 3);
    layout->addWidget(previous, 0, 4);
    layout->addWidget(next, 0, 5);
    layout->addWidget(_count, 0, 6);
    layout->addWidget(closeButton, 0, 7);
    layout->setColumnStretch(0, 1);
    auto* replaceLayout = new QHBoxLayout(_replaceRow);
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    replaceLayout->setSpacing(6);
    replaceLayout->addWidget(_replace, 1);
    replaceLayout->addWidget(replaceOne);
    replaceLayout->addWidget(replaceEvery);
    // The replace row spans columns 0 to 5, leaving the count and Close columns free.
    layout->addWidget(_replaceRow, 1, 0, 1, 6);

    // textEdited fires only for the user's typing, not for the setText in _open, so only typing
    // takes this path.
    connect(_find, &QLineEdit::textEdited, this, [this] {
        _search();
        // Typing extends the hit already selected rather than jumping past it.
        if (_view)
            _select(text_search::hitFrom(_hits, sendTo(_view, QsciScintillaBase::SCI_GETSELECTIONSTART)));
    });
    // Any option that is toggled searches again at once, without waiting for the timer.
    for (QAbstractButton* option : {_matchCase, _wholeWord, _regularExpression})
        connect(option, &QAbstractButton::toggled, this, &FindBar::_search);
    connect(previous, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(closeButton, &QPushButton::clicked, this, &FindBar::close);
    connect(replaceOne, &QPushButton::clicked, this, &FindBar::replaceCurrent);
    connect(replaceEvery, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(_afterEdits, &QTimer::timeout, this, &FindBar::_search);

    hide();
}

// Setting the same view again keeps its hits and connections as they are.
void FindBar::setView(CodeView* view)
{
    if (view == _view)
        return;
    if (_view) {
        // Drops the old view's signal connections and boxes, so a tab that is no longer active
        // shows no stale highlights.
        _view->disconnect(this);
        _clearBoxes(_view);
    }
    _view = view;
    // Both hit lists hold positions in the old view's text, so they are emptied before any new
    // search.
    _hits.clear();
    _foundInText.clear();
    if (!_view)
        return;
    // Indicator settings belong to each view, so both indicators are defined again on every new
    // view and drawn under the text.
    _view->indicatorDefine(QsciScintilla::StraightBoxIndicator, hitIndicator);
    sendTo(_view, QsciScintillaBase::SCI_INDICSETUNDER, hitIndicator, 1);
    sendTo(_view, QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, hitIndicator, 200);
    _view->indicatorDefine(QsciScintilla::StraightBoxIndicator, currentHitIndicator);
    sendTo(_view, QsciScintillaBase::SCI_INDICSETUNDER, currentHitIndicator, 1);
    // Applies colours given earlier, so setView and setHitColours may be called in either order.
    _colourBoxes();
    // Told before every insertion and deletion; styling and boxing hits are no edits.
    connect(_view, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (isVisible() && (type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE)))
            _afterEdits->start();
    });
    // Fires for the user's selection changes as well as for _select's, and keeps the frame and the
    // count in step with them.
    connect(_view, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (isVisible() && (updated & QsciScintillaBase::SC_UPDATE_SELECTION))
            _followSelection();
    });
    // A bar that is already open searches the new tab at once.
    if (isVisible())
        _search();
}

void FindBar::setHitColours(const QColor& hit, const QColor& current)
{
    _hitColour = hit;
    _currentHitColour = current;
    _colourBoxes();
}

// Does nothing until setHitColours has given a valid colour and a view is set.
void FindBar::_colourBoxes()
{
    if (!_view || !_hitColour.isValid())
        return;
    // A box's fill takes the alpha of the colour it is given. Every hit gets a faint fill, which
    // keeps its text readable; the current one adds a frame with no fill of its own.
    QColor fill = _hitColour;
    // An alpha of 70 out of 255 keeps the fill faint.
    fill.setAlpha(70);
    _view->setIndicatorForegroundColor(fill, hitIndicator);
    QColor frame = _currentHitColour;
    frame.setAlpha(0);
    _view->setIndicatorForegroundColor(frame, currentHitIndicator);
    // The outline of the current hit is opaque, so its frame stands out against the faint fill of
    // the other hits.
    sendTo(_view, QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, currentHitIndicator, 255);
}

void FindBar::openFind()
{
    _open(false);
}

void FindBar::openReplace()
{
    _open(true);
}

void FindBar::_open(bool withReplace)
{
    // A selection that spans lines is not copied into the field, since the field holds one line.
    if (_view && _view->hasSelectedText() && !_view->selectedText().contains(u'\n'))
        _find->setText(_view->selectedText());
    _replaceRow->setVisible(withReplace);
    show();
    _search();
    _find->setFocus(Qt::ShortcutFocusReason);
    // Selecting the whole pattern lets the first keystroke replace it.
    _find->selectAll();
}

void FindBar::close()
{
    if (isHidden())
        return;
    hide();
    // Stopping the timer keeps a pending search from boxing hits again after the bar is hidden.
    _afterEdits->stop();
    if (_view) {
        _clearBoxes(_view);
        _view->setFocus(Qt::ShortcutFocusReason);
    }
}

void FindBar::findNext()
{
    // Opening a hidden bar keeps the replace row as it was last left; isVisibleTo reports the
    // row's own state even while the bar is hidden.
    if (isHidden())
        _open(_replaceRow->isVisibleTo(this));
    _searchIfStale();
    if (_view)
        _select(text_search::hitFrom(_hits, sendTo(_view, QsciScintillaBase::SCI_GETSELECTIONEND)));
}

void FindBar::findPrevious()
{
    if (isHidden())
        _open(_replaceRow->isVisibleTo(this));
    _searchIfStale();
    if (_view)
        _select(text_search::hitBefore(_hits, sendTo(_view, QsciScintillaBase::SCI_GETSELECTIONSTART)));
}

void FindBar::replaceCurrent()
{
    _searchIfStale();
    if (!_view || _view->isReadOnly())
        return;
    // A hit counts as selected only when the selection covers exactly that hit; otherwise the
    // first press only moves to a hit.
    const int selected = _selectedHit();
    if (selected < 0) {
        findNext();
        return;
    }
    const QString text = _view->wholeText();
    // The replacement is worked out on the hit's text position, while the edit below uses its
    // UTF-8 position; both lists are read with the same index.
    const QByteArray replacement
        = text_search::replacementFor(text, _query(), _foundInText.at(selected), _replace->text()).toUtf8();
    const SearchHit hit = _hits.at(selected);
    sendTo(_view, QsciScintillaBase::SCI_SETTARGETRANGE, hit.start, hit.end());
    _view->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, replacement.size(), replacement.constData());
    // The caret goes after the inserted bytes. For example, a hit at 10 with a 4-byte replacement
    // leaves the caret at 14, so findNext starts after the new text.
    sendTo(_view, QsciScintillaBase::SCI_SETSEL, hit.start + replacement.size(), hit.start + replacement.size());
    _search();
    findNext();
}

int FindBar::replaceAll()
{
    if (!_view || _view->isReadOnly())
        return 0;
    const QString text = _view->wholeText();
    // Works on the view's current text, so a pending search does not matter here.
    const QList<Replacement> replacements = text_search::replacements(text, _query(), _replace->text());
    QList<SearchHit> found;
    for (const Replacement& replacement : replacements)
        found.append(replacement.hit);
    const QList<SearchHit> positions = text_search::inUtf8(text, found);
    // From the end, so the positions still to come stay where they were found.
    _view->beginUndoAction();
    for (qsizetype index = positions.size() - 1; index >= 0; --index) {
        const QByteArray bytes = replacements[index].text.toUtf8();
        sendTo(_view, QsciScintillaBase::SCI_SETTARGETRANGE, positions[index].start, positions[index].end());
        _view->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, bytes.size(), bytes.constData());
    }
    _view->endUndoAction();
    _search();
    // Set after _search, whose own count text would otherwise overwrite it.
    if (!replacements.isEmpty())
        _count->setText(tr("Replaced %1").arg(replacements.size()));
    return int(replacements.size());
}

// Installed on both fields. Enter in the replace field replaces the current hit; in the find
// field, Enter moves forward and Shift+Enter moves back.
bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    if (watched == _replace)
        replaceCurrent();
    else if (key->modifiers() & Qt::ShiftModifier)
        findPrevious();
    else
        findNext();
    // Consuming the key keeps the field from handling Enter as well.
    return true;
}

SearchQuery FindBar::_query() const
{
    return {_find->text(), _matchCase->isChecked(), _wholeWord->isChecked(), _regularExpression->isChecked()};
}

void FindBar::_search()
{
    // This is the search the timer was waiting for, so the pending one is dropped.
    _afterEdits->stop();
    if (!_view)
        return;
    // Boxes from the previous search are cleared first, since their positions may no longer fit
    // the text.
    _clearBoxes(_view);
    const QString text = _view->wholeText();
    const SearchOutcome outcome = text_search::findAll(text, _query());
    _foundInText = outcome.hits;
    _hits = text_search::inUtf8(text, outcome.hits);
    _problem = outcome.problem;
    // INDICATORFILLRANGE fills with whichever indicator is current, so hitIndicator is selected
    // first.
    sendTo(_view, QsciScintillaBase::SCI_SETINDICATORCURRENT, hitIndicator);
    for (const SearchHit& hit : std::as_const(_hits))
        sendTo(_view, QsciScintillaBase::SCI_INDICATORFILLRANGE, hit.start, hit.length);
    _followSelection();
}

// An active timer means there have been edits since the last search.
void FindBar::_searchIfStale()
{
    if (_afterEdits->isActive())
        _search();
}

void FindBar::_select(int index)
{
    // A negative index means no hit was found; the count is still refreshed.
    if (index < 0 || !_view) {
        _followSelection();
        return;
    }
    const SearchHit& hit = _hits.at(index);
    const long line = sendTo(_view, QsciScintillaBase::SCI_LINEFROMPOSITION, hit.start);
    // The ENFORCEPOLICY variant unfolds and scrolls so the hit's line is shown before it is
    // selected.
    sendTo(_view, QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    sendTo(_view, QsciScintillaBase::SCI_SETSEL, hit.start, hit.end());
    _followSelection();
}

int FindBar::_selectedHit() const
{
    if (!_view)
        return -1;
    const long start = sendTo(_view, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = sendTo(_view, QsciScintillaBase::SCI_GETSELECTIONEND);
    const int index = text_search::hitFrom(_hits, start);
    // For example, with a hit at 5 of length 3, a selection from 5 to 8 matches it, but one from 5
    // to 7 does not and gives -1.
    if (index < 0 || _hits.at(index) != SearchHit{start, end - start})
        return -1;
    return index;
}

void FindBar::_followSelection()
{
    const int selected = _selectedHit();
    if (_view) {
        sendTo(_view, QsciScintillaBase::SCI_SETINDICATORCURRENT, currentHitIndicator);
        // Clears the frame over the whole text, so at most one hit is ever framed.
        sendTo(_view, QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, sendTo(_view, QsciScintillaBase::SCI_GETLENGTH));
        if (selected >= 0)
            sendTo(_view, QsciScintillaBase::SCI_INDICATORFILLRANGE, _hits.at(selected).start, _hits.at(selected).length);
    }
    _showCount(selected);
}

void FindBar::_showCount(int selected)
{
    // The checks run in this order: the search's problem text, then an empty pattern, no hits, the
    // selected hit (index 2 of 5 hits shows "3 of 5"), and finally the total.
    if (!_problem.isEmpty())
        _count->setText(_problem);
    else if (_find->text().isEmpty())
        _count->clear();
    else if (_hits.isEmpty())
        _count->setText(tr("No matches"));
    else if (selected >= 0)
        _count->setText(tr("%1 of %2").arg(selected + 1).arg(_hits.size()));
    else
        _count->setText(_hits.size() == 1 ? tr("1 match") : tr("%1 matches").arg(_hits.size()));
}

// Takes the view as a parameter so that setView can clear the old view before _view changes.
void FindBar::_clearBoxes(CodeView* view)
{
    const long length = sendTo(view, QsciScintillaBase::SCI_GETLENGTH);
    for (const int indicator : {hitIndicator, currentHitIndicator}) {
        sendTo(view, QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
        sendTo(view, QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, length);
    }
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    // The fields leave Escape to whatever holds them.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
