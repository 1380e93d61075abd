#pragma once

#include <QTimer>
#include <QWidget>

// A turning arc shown while something slow is under way (a file being read, a run). It animates
// only while it is visible.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr, int diameter = 36);

    void setColour(const QColor& colour);
    QSize sizeHint() const override { return {_diameter, _diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer _timer;
    QColor _colour;
    int _diameter;
    int _angle = 0;
};
