#pragma once

#include <QAbstractButton>

class ThemeSwitcher;

enum class IconShape { gear, backArrow };

// A square button that draws its icon in the theme's primary colour, with a round shade under the
// pointer. The icon is painted, not loaded, so it follows every theme change.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(IconShape shape, ThemeSwitcher& themeSwitcher, int size, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    IconShape _shape;
    ThemeSwitcher& _themeSwitcher;
    int _size;
    bool _hovered = false;
};
