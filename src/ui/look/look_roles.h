#pragma once

class QWidget;

// The vocabulary shared by the pages and the generated application stylesheet: a page says which
// colour role a widget plays, the stylesheet says what that role looks like in the current theme.

enum class Surface { background, onBackground, primary, primaryContainer, transparent };

enum class TextRole { onPrimaryContainer, primary, tertiary, muted, error };

enum class ButtonRole {
    elevated,   // filled with the primary colour
    flat,       // no fill; primary shading under the pointer and when pressed
    secondary,  // filled with the secondary colour
    edit,       // filled with the tertiary colour
    save,       // filled with the primary colour, on-primary label
    quiet,      // filled with the primary-container colour, primary label
    choice,     // one half of a two-part toggle; filled with the primary colour while checked
    kind,       // a full-width list row; shaded under the pointer, filled while checked
    invisible,  // keeps its place in a layout but shows nothing
};

enum class FrameRole { choiceBox, headerBand };

namespace look_roles {

// Each setter re-polishes the widget, so a role may change while the widget is shown.
void setSurface(QWidget* widget, Surface surface);
void setTextRole(QWidget* widget, TextRole role);
void setButtonRole(QWidget* widget, ButtonRole role);
void setFrameRole(QWidget* widget, FrameRole role);

const char* name(Surface surface);
const char* name(TextRole role);
const char* name(ButtonRole role);
const char* name(FrameRole role);

} // namespace look_roles
