/*
 * Tags widgets with the dynamic properties that the application stylesheet's attribute selectors
 * match, and turns each role into the exact string those selectors use. Each setter stores that
 * string as the property and then re-polishes the widget, so the matching rule applies at once.
 */
#include "look_roles.h"

#include <QStyle>
#include <QWidget>

namespace look_roles {

namespace {

void setRole(QWidget* widget, const char* property, const char* value)
{
    widget->setProperty(property, QString::fromLatin1(value));
    // Qt does not re-evaluate stylesheet selectors when a dynamic property changes; unpolish
    // followed by polish makes the style apply the rules that now match.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

void setSurface(QWidget* widget, Surface surface)
{
    // Plain QWidget subclasses paint a stylesheet background only when asked to.
    widget->setAttribute(Qt::WA_StyledBackground);
    setRole(widget, "surface", name(surface));
}

void setTextRole(QWidget* widget, TextRole role)
{
    setRole(widget, "textRole", name(role));
}

void setButtonRole(QWidget* widget, ButtonRole role)
{
    setRole(widget, "buttonRole", name(role));
}

void setFrameRole(QWidget* widget, FrameRole role)
{
    // As with surfaces, a frame's border and background come from the stylesheet, so the widget
    // must paint a styled background.
    widget->setAttribute(Qt::WA_StyledBackground);
    setRole(widget, "frameRole", name(role));
}

// These strings are the attribute values the stylesheet matches; if one changes without the
// stylesheet changing too, no rule matches the widget.
const char* name(Surface surface)
{
    switch (surface) {
    case Surface::background:
        return "background";
    case Surface::onBackground:
        return "onBackground";
    case Surface::primary:
        return "primary";
    case Surface::primaryContainer:
        return "primaryContainer";
    case Surface::transparent:
        break;
    }
    // The last enumerator shares the fallback return, so a value outside the enum also gets this
    // name.
    return "transparent";
}

const char* name(TextRole role)
{
    switch (role) {
    case TextRole::onPrimaryContainer:
        return "onPrimaryContainer";
    case TextRole::primary:
        return "primary";
    case TextRole::tertiary:
        return "tertiary";
    case TextRole::error:
        return "error";
    case TextRole::muted:
        break;
    }
    return "muted";
}

const char* name(ButtonRole role)
{
    switch (role) {
    case ButtonRole::elevated:
        return "elevated";
    case ButtonRole::flat:
        return "flat";
    case ButtonRole::secondary:
        return "secondary";
    case ButtonRole::edit:
        return "edit";
    case ButtonRole::save:
        return "save";
    case ButtonRole::quiet:
        return "quiet";
    case ButtonRole::choice:
        return "choice";
    case ButtonRole::kind:
        return "kind";
    case ButtonRole::invisible:
        break;
    }
    return "invisible";
}

const char* name(FrameRole role)
{
    switch (role) {
    case FrameRole::choiceBox:
        return "choiceBox";
    case FrameRole::headerBand:
        break;
    }
    return "headerBand";
}

} // namespace look_roles
