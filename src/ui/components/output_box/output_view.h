#pragma once

#include "output/output_lines.h"
#include "output/output_place.h"
#include "output/output_selection.h"

#include <QAbstractScrollArea>

class ThemeSwitcher;

// Draws the output lines as plain text, each in the current theme's colour of its log level. Only
// the lines in view are drawn, so the size of the output costs nothing at paint time. New text
// moves the view only to keep following the end when the end was in view; scrolled up, the view
// stays where the user left it. Text can be selected with the mouse and
// copied with the usual shortcut or the context menu. A source place a line names (`main.tig:4.9:`)
// is underlined under the pointer, which becomes a hand, and a click on it asks to open it.
class OutputView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit OutputView(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    void setLines(OutputLines lines);
    const OutputLines& lines() const { return _lines; }
    QString selectedText() const { return _selection.text(_lines); }
    void copySelection() const;
    void selectAll();

signals:
    void linesChanged();
    void placeClicked(const OutputPlace& place);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _updateScrollRanges();
    int _lineHeight() const;
    OutputPoint _pointAt(QPoint position) const;
    int _xOf(QStringView line, qsizetype column) const;
    void _drawLine(QPainter& painter, qsizetype index, int top) const;
    std::optional<OutputPlace> _placeAt(QPoint position) const;
    void _hover(QPoint position);

    struct HoveredPlace {
        qsizetype line;
        OutputPlace place;
    };

    ThemeSwitcher& _themeSwitcher;
    OutputLines _lines;
    OutputSelection _selection;
    bool _selecting = false;
    QPoint _pressedAt;
    std::optional<HoveredPlace> _hovered;
};
