/*
 * Applies the switcher's current theme when built and again on each changed signal. When the
 * window is visible, a change first grabs a picture of the window in the old look. It then
 * restyles the window and lays that picture over it in a label whose opacity animates to zero.
 */
#include "theme_look.h"

#include "app_look.h"
#include "theme_switcher.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QWidget>

ThemeLook::ThemeLook(ThemeSwitcher& switcher, QWidget* window) : QObject(window), _switcher(switcher), _window(window)
{
    app_look::apply(_switcher.currentTheme());
    connect(&_switcher, &ThemeSwitcher::changed, this, &ThemeLook::_onThemeChanged);
}

void ThemeLook::_onThemeChanged()
{
    // A hidden or destroyed window gets the new style with no overlay.
    const bool canFade = _window && _window->isVisible();
    // A second change during a fade starts from what is on screen now, fade included.
    const QPixmap before = canFade ? _window->grab() : QPixmap();
    // Deleting a fade still running also deletes its effect and animation, which are its children;
    // once no fade is left, the QPointer is null and delete does nothing.
    delete _fade;

    app_look::apply(_switcher.currentTheme());
    if (!canFade)
        return;

    auto* overlay = new QLabel(_window);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setPixmap(before);
    overlay->setGeometry(_window->rect());
    auto* opacity = new QGraphicsOpacityEffect(overlay);
    overlay->setGraphicsEffect(opacity);
    overlay->show();
    overlay->raise();
    _fade = overlay;

    auto* animation = new QPropertyAnimation(opacity, "opacity", overlay);
    animation->setDuration(fadeMilliseconds);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    // The overlay removes itself when the animation ends, which clears _fade through the QPointer.
    connect(animation, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
    animation->start();
}
