#pragma once

#include "app_theme.h"

#include <QColor>

// The colours of what is laid over code: a problem's squiggle and gutter dot, and the box around
// each use of the name under the cursor.
struct MarkColours {
    QColor problem;
    QColor uses;
};

MarkColours markColoursFor(const Theme& theme);
