#include "long_line_guard.h"

#include "text_bytes.h"

#include <cstring>

using text_bytes::isLineBreak;

namespace {

qsizetype codePointCount(std::string_view text)
{
    qsizetype count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

void LongLineGuard::reset(std::string_view text)
{
    _text = text;
    _known = false;
}

LongLineGuard::Stretch LongLineGuard::nextLongLine(qsizetype pos)
{
    // At the break that ends a long line that line lies behind: the next one is wanted.
    if (!_known || pos < _from || pos >= _next.end) {
        // Searching goes forward, so the line start is looked for no further back than the last answer.
        const qsizetype floor = _known && pos >= _next.end ? _next.end : 0;
        qsizetype lineStart = pos;
        while (lineStart > floor && !isLineBreak(_text[lineStart - 1]))
            --lineStart;
        _from = lineStart;
        _next = findFrom(lineStart);
        _known = true;
    }
    return _next;
}

LongLineGuard::Stretch LongLineGuard::findFrom(qsizetype lineStart) const
{
    const qsizetype size = static_cast<qsizetype>(_text.size());
    while (lineStart < size) {
        // Between line feeds, which memchr finds fast, a long line can only hide in a long stretch;
        // only such a stretch is read byte by byte for carriage returns.
        const void* feed = std::memchr(_text.data() + lineStart, '\n', static_cast<size_t>(size - lineStart));
        const qsizetype stretchEnd = feed ? static_cast<const char*>(feed) - _text.data() : size;
        if (stretchEnd - lineStart > maxLineLength) {
            const Stretch longLine = findWithin(lineStart, stretchEnd);
            if (longLine.start < stretchEnd)
                return longLine;
        }
        lineStart = stretchEnd + 1;
    }
    return {size, size};
}

LongLineGuard::Stretch LongLineGuard::findWithin(qsizetype lineStart, qsizetype stretchEnd) const
{
    while (lineStart < stretchEnd) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < stretchEnd && !isLineBreak(_text[lineEnd]))
            ++lineEnd;
        const qsizetype bytes = lineEnd - lineStart;
        if (bytes > maxLineLength && codePointCount(_text.substr(lineStart, bytes)) > maxLineLength)
            return {lineStart, lineEnd};
        lineStart = lineEnd + 1;
    }
    return {stretchEnd, stretchEnd};
}
