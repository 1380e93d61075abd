/*
 * A ProjectButton labelled "Open project", the label going through tr.
 */
#include "open_project_button.h"

OpenProjectButton::OpenProjectButton(OPButtonStyle style, QWidget* parent)
    : ProjectButton(tr("Open project"), style, parent)
{
}
