/*
 * A ProjectButton labelled "New project", the label going through tr.
 */
#include "new_project_button.h"

NewProjectButton::NewProjectButton(OPButtonStyle style, QWidget* parent) : ProjectButton(tr("New project"), style, parent)
{
}
