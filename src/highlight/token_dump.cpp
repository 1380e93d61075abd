/*
 * Formats highlight runs as text lines. Runs that touch and share the same innermost class are
 * merged into one line. UTF-16 positions are turned into code-point counts by a counter that only
 * moves forward through the text.
 */
#include "token_dump.h"

namespace {

// Counts code points up to increasing positions of the text.
class CodePointCounter {
public:
    explicit CodePointCounter(const QString& text) : _text(text) {}

    // A low surrogate that follows a high surrogate is not counted, so a pair counts once. For
    // "a😀b", at(4) returns 3. A position below one already reached returns the count reached so
    // far.
    qsizetype at(qsizetype position)
    {
        for (; _position < position; ++_position)
            if (!(_text[_position].isLowSurrogate() && _position > 0 && _text[_position - 1].isHighSurrogate()))
                ++_count;
        return _count;
    }

private:
    const QString& _text;
    qsizetype _position = 0;
    qsizetype _count = 0;
};

} // namespace

namespace token_dump {

QString format(const HighlightedText& highlighted, const QString& text)
{
    const ClassNestings& nestings = highlighted.grammar->nestings();
    CodePointCounter codePoints(text);
    QString out;
    // Stays negative until a run opens. close writes a line only for a class of zero or more.
    int openClass = -1;
    qsizetype openStart = 0;
    qsizetype openEnd = 0;
    const auto close = [&] {
        if (openClass >= 0)
            out += QStringLiteral("%1 %2 %3\n")
                       .arg(codePoints.at(openStart))
                       .arg(codePoints.at(openEnd))
                       .arg(nestings.className(openClass));
    };
    for (const HighlightRun& run : highlighted.runs) {
        const int innermost = nestings.innermostClass(run.nesting);
        // For example, runs [0,3) and [3,5) with the same innermost class come out as one line, "0
        // 5 class".
        if (innermost == openClass && run.start == openEnd) {
            openEnd = run.end;
            continue;
        }
        close();
        openClass = innermost;
        openStart = run.start;
        openEnd = run.end;
    }
    // Writes the class still open after the last run.
    close();
    return out;
}

} // namespace token_dump
