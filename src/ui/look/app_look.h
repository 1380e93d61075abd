#pragma once

#include "app_theme.h"
#include "editing/editor_model_style.h"
#include "output/output_line_level.h"

#include <QColor>
#include <QPalette>
#include <QString>

// The one place that turns a Theme into what the application looks like: a palette for the
// widgets' own drawing and a stylesheet that gives every role of look_roles.h its colours.
namespace app_look {

QPalette paletteFor(const Theme& theme);
QString styleSheetFor(const Theme& theme);

// Installs the look application-wide; every widget re-polishes at once.
void apply(const Theme& theme);

// Colours shared by all themes: thin frames and secondary text, and text laid over dark surfaces.
QColor outlineGrey();
QColor subduedWhite();
// The colour of an output line of the given level in the theme; the error colour also marks
// problems in the code.
QColor levelColour(const Theme& theme, OutputLineLevel level);
// Text in the tertiary role, as headings draw it on the pages: the theme's tertiary colour where it
// reads on the lightest page surface, else that hue lightened until it does (a near-black tertiary
// would vanish on the dark pages).
QColor tertiaryText(const Theme& theme);
// The colours of the tab strip and the code area's frame in the theme; the sizes are left as a
// default style has them.
EditorModelStyle editorStyleFor(const Theme& theme);

} // namespace app_look
