/*
 * Shows OutputLines in a scroll area, one text line per row in a fixed-pitch font. The vertical
 * scroll bar counts lines and the horizontal one counts pixels. A left press starts a selection in
 * _selection, a drag extends it, and a release without movement reports the clicked place.
 * Hovering over a place found by output_place::findAt underlines it and shows a pointing-hand
 * cursor. setLines replaces the content and keeps following the end when the view was already at
 * the end.
 */
#include "output_view.h"

#include "look/app_look.h"
#include "look/theme_switcher.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

OutputView::OutputView(ThemeSwitcher& themeSwitcher, QWidget* parent)
    : QAbstractScrollArea(parent), _themeSwitcher(themeSwitcher)
{
    setFrameShape(QFrame::NoFrame);
    // Tool output lines up in columns; a fixed-pitch font also lets the width of the longest line
    // be known without measuring every line.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Focus by click only, so the copy shortcut reaches it without it ever taking focus from the
    // editor while typing.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setAutoFillBackground(false);
    connect(&_themeSwitcher, &ThemeSwitcher::changed, viewport(), qOverload<>(&QWidget::update));
    _updateScrollRanges();
}

void OutputView::setLines(OutputLines lines)
{
    QScrollBar* vertical = verticalScrollBar();
    // Checked before the lines change. A view showing the end keeps showing the newest lines,
    // while one scrolled up stays where it is.
    const bool showedEnd = vertical->value() >= vertical->maximum();
    _lines = std::move(lines);
    // The hovered place refers to the old lines.
    _hovered.reset();
    _updateScrollRanges();
    if (showedEnd)
        vertical->setValue(vertical->maximum());
    viewport()->update();
    emit linesChanged();
}

void OutputView::copySelection() const
{
    if (!_selection.isEmpty())
        QGuiApplication::clipboard()->setText(selectedText());
}

void OutputView::selectAll()
{
    _selection.selectAll(_lines);
    viewport()->update();
}

int OutputView::_lineHeight() const
{
    return fontMetrics().lineSpacing();
}

void OutputView::_updateScrollRanges()
{
    const int lineHeight = _lineHeight();
    const int pageLines = std::max(1, viewport()->height() / lineHeight);
    const qsizetype lineCount = _lines.count();
    verticalScrollBar()->setPageStep(pageLines);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, int(std::max<qsizetype>(0, lineCount - pageLines)));

    // Because the font is fixed-pitch, the longest line's length times the width of one character
    // is the content width.
    const int contentWidth = int(_lines.longestLine()) * fontMetrics().horizontalAdvance(u'M');
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(u'M') * 4);
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

void OutputView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    _updateScrollRanges();
}

int OutputView::_xOf(QStringView line, qsizetype column) const
{
    // The left edge of a column in viewport coordinates, after horizontal scrolling.
    return fontMetrics().horizontalAdvance(line.left(column).toString()) - horizontalScrollBar()->value();
}

OutputPoint OutputView::_pointAt(QPoint position) const
{
    // Clamped so a pointer above or below the text still maps to the first or last line while
    // selecting.
    const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + position.y() / _lineHeight(), 0,
                                                 _lines.count() - 1);
    const QStringView shown = _lines.shownLine(line);
    // The column whose left edge is nearest: advances grow with the column, so halve the range.
    qsizetype low = 0;
    qsizetype high = shown.size();
    while (low < high) {
        // Finds the largest column whose midpoint with the column before lies at or left of the
        // pointer. For example, with characters 10 wide and no scroll, column m has its midpoint
        // at 10m - 5, so x = 24 gives column 2, whose edge at 20 is the nearest.
        const qsizetype middle = (low + high + 1) / 2;
        const int edge = (_xOf(shown, middle - 1) + _xOf(shown, middle)) / 2;
        if (edge <= position.x())
            low = middle;
        else
            high = middle - 1;
    }
    return {line, low};
}

std::optional<OutputPlace> OutputView::_placeAt(QPoint position) const
{
    // Not clamped, unlike _pointAt: a pointer below the last line is over no place.
    const qsizetype line = verticalScrollBar()->value() + position.y() / _lineHeight();
    if (position.y() < 0 || line >= _lines.count())
        return std::nullopt;
    const qsizetype column = _pointAt(position).column;
    const QStringView shown = _lines.shownLine(line);
    // The pointer over the right half of a place's last character is nearest the edge after it.
    if (auto place = output_place::findAt(shown, column))
        return place;
    return column > 0 ? output_place::findAt(shown, column - 1) : std::nullopt;
}

void OutputView::_hover(QPoint position)
{
    std::optional<HoveredPlace> hovered;
    if (const std::optional<OutputPlace> place = _placeAt(position))
        hovered = HoveredPlace{verticalScrollBar()->value() + position.y() / _lineHeight(), *place};
    const bool wasOver = _hovered.has_value();
    // Only a change of line or of the place's start counts. The cursor and the repaint change only
    // then.
    const bool moved = wasOver != hovered.has_value()
        || (hovered && (_hovered->line != hovered->line || _hovered->place.start != hovered->place.start));
    _hovered = hovered;
    if (!moved)
        return;
    viewport()->setCursor(_hovered ? Qt::PointingHandCursor : Qt::IBeamCursor);
    viewport()->update();
}

void OutputView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // A y of -1 lies above every line, so this clears the hover.
    _hover(QPoint(-1, -1));
}

void OutputView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // Kept so the release can tell a click from a drag.
    _pressedAt = event->position().toPoint();
    _selection.begin(_pointAt(event->position().toPoint()));
    _selecting = true;
    viewport()->update();
}

void OutputView::mouseMoveEvent(QMouseEvent* event)
{
    // With no selection under way, a move only updates the hover.
    if (!_selecting)
        return _hover(event->position().toPoint());
    const QPoint position = event->position().toPoint();
    // Dragging past an edge scrolls that way, so a selection can grow beyond what is shown.
    if (position.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (position.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    _selection.extendTo(_pointAt(position));
    viewport()->update();
}

void OutputView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    _selecting = false;
    // A click, not the end of a drag that selected text.
    const QPoint releasedAt = event->position().toPoint();
    // A move longer than the platform's drag distance counts as a drag, so no place is opened.
    if ((releasedAt - _pressedAt).manhattanLength() > QApplication::startDragDistance())
        return;
    if (const std::optional<OutputPlace> place = _placeAt(releasedAt))
        emit placeClicked(*place);
}

void OutputView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        copySelection();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void OutputView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // The menu is built each time it opens, and Copy is disabled when nothing is selected. Its
    // shortcuts only label the entries; keyPressEvent handles the keys themselves.
    QAction* copy = menu.addAction(tr("Copy"), this, &OutputView::copySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!_selection.isEmpty());
    menu.addAction(tr("Select All"), this, &OutputView::selectAll)->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

void OutputView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const int lineHeight = _lineHeight();
    const qsizetype first = verticalScrollBar()->value();
    // The 2 extra lines cover the partly shown rows at the top and bottom.
    const qsizetype visible = viewport()->height() / lineHeight + 2;
    const qsizetype last = std::min(_lines.count(), first + visible);
    for (qsizetype index = first; index < last; ++index)
        _drawLine(painter, index, int(index - first) * lineHeight);
}

void OutputView::_drawLine(QPainter& painter, qsizetype index, int top) const
{
    // The carriage return of a CR LF pair decides the colour but is nothing to draw.
    const QString shown = _lines.shownLine(index).toString();
    const QPoint baseline(-horizontalScrollBar()->value(), top + fontMetrics().ascent());
    // The colour comes from the full line, while the shown form without the carriage return is
    // what is drawn.
    painter.setPen(app_look::levelColour(_themeSwitcher.currentTheme(), outputLineLevel(_lines.line(index))));
    painter.drawText(baseline, shown);
    if (_hovered && _hovered->line == index) {
        const int underline = baseline.y() + fontMetrics().underlinePos();
        // The underline spans the hovered place's columns on this line.
        painter.drawLine(_xOf(shown, _hovered->place.start), underline,
                         _xOf(shown, _hovered->place.start + _hovered->place.length), underline);
    }

    const auto columns = _selection.columnsOn(_lines, index);
    if (!columns)
        return;
    // A selected line break shows as one blank character's width past the line's end.
    const int left = _xOf(shown, columns->first);
    // For example, on "abc" a selection from column 1 to column 4 takes in the line break, so it
    // ends one space's width past the c.
    const int right = columns->second > shown.size() ? _xOf(shown, shown.size()) + fontMetrics().horizontalAdvance(u' ')
                                                     : _xOf(shown, columns->second);
    const QRect selected(left, top, right - left, _lineHeight());
    painter.fillRect(selected, palette().color(QPalette::Highlight));
    painter.save();
    // The text is drawn again, clipped to the highlight, in the highlighted-text colour so it
    // stays readable.
    painter.setClipRect(selected);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(baseline, shown);
    painter.restore();
}
