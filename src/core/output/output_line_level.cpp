#include "output_line_level.h"

#include <array>

namespace {

struct LevelTag {
    QStringView tag;
    OutputLineLevel level;
};

// Checked in this order; the first tag the line starts with decides.
constexpr std::array<LevelTag, 4> levelTags{{
    {u"[INFO]", OutputLineLevel::info},
    {u"[ERROR]", OutputLineLevel::error},
    {u"[DEBUG]", OutputLineLevel::debug},
    {u"[WARNING]", OutputLineLevel::warning},
}};

bool isLineTerminator(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
}

// A tagged line must hold nothing after the tag that would end a line, so a line that still
// carries the carriage return of a CR LF pair stays plain.
bool restIsOneLine(QStringView rest)
{
    for (QChar c : rest) {
        if (isLineTerminator(c))
            return false;
    }
    return true;
}

} // namespace

OutputLineLevel outputLineLevel(QStringView line)
{
    for (const LevelTag& candidate : levelTags) {
        if (line.startsWith(candidate.tag))
            return restIsOneLine(line.mid(candidate.tag.size())) ? candidate.level : OutputLineLevel::plain;
    }
    return OutputLineLevel::plain;
}
