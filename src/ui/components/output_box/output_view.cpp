#include "output_view.h"

#include "output_line_level.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>

OutputView::OutputView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Tool output lines up in columns; a fixed-pitch font also lets the width of the longest line
    // be known without measuring every line.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    _updateScrollRanges();
}

void OutputView::setLines(OutputLines lines)
{
    _lines = std::move(lines);
    _updateScrollRanges();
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

void OutputView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const int lineHeight = _lineHeight();
    const int ascent = fontMetrics().ascent();
    const int left = -horizontalScrollBar()->value();
    const qsizetype first = verticalScrollBar()->value();
    const qsizetype visible = viewport()->height() / lineHeight + 2;
    const qsizetype last = std::min(_lines.count(), first + visible);
    for (qsizetype index = first; index < last; ++index) {
        QStringView line = _lines.line(index);
        painter.setPen(outputLineColour(outputLineLevel(line)));
        // The carriage return of a CR LF pair decides the colour but is nothing to draw.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const int baseline = int(index - first) * lineHeight + ascent;
        painter.drawText(QPoint(left, baseline), line.toString());
    }
}
