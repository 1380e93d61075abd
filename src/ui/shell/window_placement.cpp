#include "window_placement.h"

#include "prefs/shared_prefs_handler.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace window_placement {

namespace {

// Room for the title bar and borders the window system adds around the window; they are not
// known before the window is first shown.
const QSize frameAllowance(16, 48);

} // namespace

QRect firstGeometry(const QRect& available, const QSize& preferred)
{
    const QSize size = preferred.boundedTo(available.size() - frameAllowance);
    QRect geometry(QPoint(), size);
    geometry.moveCenter(available.center());
    return geometry;
}

void restore(QWidget& window)
{
    // restoreGeometry also brings a window saved on a screen that is gone back onto one that is there.
    if (window.restoreGeometry(shared_prefs_handler::getWindowGeometry()))
        return;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(window.sizeHint());
        return;
    }
    const QRect geometry = firstGeometry(screen->availableGeometry(), QSize(1100, 700));
    window.resize(geometry.size());
    window.move(geometry.topLeft());
}

void save(const QWidget& window)
{
    shared_prefs_handler::setWindowGeometry(window.saveGeometry());
}

} // namespace window_placement
