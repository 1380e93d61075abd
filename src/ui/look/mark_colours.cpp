#include "mark_colours.h"

#include "app_look.h"
#include "output/output_line_level.h"

MarkColours markColoursFor(const Theme& theme)
{
    // A problem in the code reads as the same complaint as the output pane's error lines.
    QColor uses = theme.primary;
    uses.setAlpha(90);
    return {app_look::levelColour(theme, OutputLineLevel::error), uses};
}
