#pragma once

#include <QPixmap>
#include <QWidget>

class ThemeSwitcher;

// The current theme's logo, centred and scaled down to fit when it is larger than the area, never
// enlarged. Whatever lies on top of it covers it.
class LogoBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit LogoBackdrop(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    const QPixmap& logo() const { return _logo; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _loadLogo();

    ThemeSwitcher& _themeSwitcher;
    QPixmap _logo;
};
