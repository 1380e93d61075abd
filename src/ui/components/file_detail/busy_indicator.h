#pragma once

#include <QTimer>
#include <QWidget>

// A turning arc shown while a file is being read. It animates only while it is visible.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer _timer;
    QColor _colour;
    int _angle = 0;
};
