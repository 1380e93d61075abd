#pragma once

#include <functional>

class QWidget;

namespace page_keys {

// Runs leave when Escape reaches the page: pressed on the page or on a control of it that has no
// use for the key (a field, a button; an open list of choices closes first).
void onEscape(QWidget* page, std::function<void()> leave);

} // namespace page_keys
