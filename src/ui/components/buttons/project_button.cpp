/*
 * Maps the style to a look role, elevatedButton to elevated and textButton to flat, with a
 * pointing-hand cursor.
 */
#include "project_button.h"

#include "look/look_roles.h"

ProjectButton::ProjectButton(const QString& label, OPButtonStyle style, QWidget* parent) : QPushButton(label, parent)
{
    setCursor(Qt::PointingHandCursor);
    look_roles::setButtonRole(this, style == OPButtonStyle::elevatedButton ? ButtonRole::elevated : ButtonRole::flat);
}
