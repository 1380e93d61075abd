#pragma once

#include "output_lines.h"

#include <QAbstractScrollArea>

// Draws the output lines as plain text, each in the colour of its log level. Only the lines in
// view are drawn, so the size of the output costs nothing at paint time. New text never moves the
// view: the scroll position stays where the user left it.
class OutputView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit OutputView(QWidget* parent = nullptr);

    void setLines(OutputLines lines);
    const OutputLines& lines() const { return _lines; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _updateScrollRanges();
    int _lineHeight() const;

    OutputLines _lines;
};
