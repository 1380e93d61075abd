#pragma once

#include <QRect>

class QWidget;

// Where the main window opens: where the user left it, or, the first time, at a size that fits
// the screen. A fixed first size is cut off on small or scaled screens (1600×1000 at 1.5× leaves
// about 1066×640 to work with).
namespace window_placement {

// The preferred size, shrunk where the available area (less room for the window's frame) is
// smaller, and centred in it.
QRect firstGeometry(const QRect& available, const QSize& preferred);

// Puts the window where it was when last saved, or at its first geometry on its screen.
void restore(QWidget& window);
// Remembers the window's size and place for the next start. Throws QuillonError when the
// preference store can't be written.
void save(const QWidget& window);

} // namespace window_placement
