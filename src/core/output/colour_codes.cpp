/*
 * Strips terminal colour codes from a tool's output text.
 */
#include "output/colour_codes.h"

#include <QRegularExpression>

namespace colour_codes {

QString strip(const QString& text)
{
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression colourCode(QStringLiteral("\\x1B\\[[0-9;]*[mG]"));
    return QString(text).remove(colourCode);
}

} // namespace colour_codes
