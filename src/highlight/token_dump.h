#pragma once

#include "highlighted_text.h"

#include <QString>

namespace token_dump {

// One line "START END CLASS" per maximal run of characters sharing the same innermost class, in
// code points, END exclusive; unclassed text is left out. Tools and reference files rely on this
// exact form.
QString format(const HighlightedText& highlighted, const QString& text);

} // namespace token_dump
