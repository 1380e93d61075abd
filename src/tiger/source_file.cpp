/*
 * Keeps a file's text together with the byte offset of every line start, computed once in the
 * constructor. The offsets let byte offsets and 1-based line/column positions be converted both
 * ways, where a column counts code points by skipping UTF-8 continuation bytes. findInvalidUtf8
 * scans the bytes separately for the first one that does not fit well-formed UTF-8.
 */
#include "source_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tiger {

namespace {

bool isContinuation(unsigned char byte)
{
    // Continuation bytes look like 10xxxxxx; counting every other byte counts characters.
    return (byte & 0xC0) == 0x80;
}

} // namespace

SourceFile::SourceFile(std::string path, std::string text) : _path(std::move(path)), _text(std::move(text))
{
    // Each newline starts a line at the next byte: "a\nb" gives starts {0, 2}, and a text ending
    // in a newline gets a last, empty line.
    _lineStarts.push_back(0);
    const char* const begin = _text.data();
    const char* const end = begin + _text.size();
    for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at)
        _lineStarts.push_back(static_cast<std::size_t>(at - begin) + 1);
}

SourcePosition SourceFile::positionOf(std::size_t offset) const
{
    // Offsets past the end are treated as the end of the text.
    offset = std::min(offset, _text.size());
    const auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
    const std::size_t line = static_cast<std::size_t>(after - _lineStarts.begin()) - 1;
    int column = 1;
    // For "éx", offset 2 is x: the two bytes of é count once, giving column 2.
    for (std::size_t at = _lineStarts[line]; at < offset; ++at) {
        if (!isContinuation(static_cast<unsigned char>(_text[at])))
            ++column;
    }
    return {static_cast<int>(line) + 1, column};
}

std::size_t SourceFile::offsetOf(SourcePosition position) const
{
    if (position.line < 1)
        return 0;
    // A line one past the last stays in range, because it can be reached by the loop's stop at the
    // end of the text.
    if (static_cast<std::size_t>(position.line) > _lineStarts.size())
        return _text.size();
    std::size_t offset = _lineStarts[position.line - 1];
    // Stopping at the newline means a column past the end of the line gives the newline's offset.
    for (int column = 1; column < position.column && offset < _text.size() && _text[offset] != '\n'; ++column) {
        ++offset;
        while (offset < _text.size() && isContinuation(static_cast<unsigned char>(_text[offset])))
            ++offset;
    }
    return offset;
}

std::optional<std::size_t> SourceFile::findInvalidUtf8() const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(_text.data());
    const std::size_t size = _text.size();
    std::size_t at = 0;
    while (at < size) {
        // Source is mostly ASCII: eight bytes without a high bit are skipped at once.
        std::uint64_t word = 0;
        // The fast path needs a whole word of eight bytes; the last few bytes are checked one at a
        // time.
        if (at + sizeof word <= size) {
            // memcpy reads the word without needing alignment.
            std::memcpy(&word, bytes + at, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                at += sizeof word;
                continue;
            }
        }
        const unsigned char lead = bytes[at];
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        // Leads C0 and C1 would only encode ASCII in two bytes, so they fall through as errors, as
        // do stray continuation bytes and leads above F4.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // For E0 and F0 the second byte is raised so shorter encodings of the same code point
            // are refused; F4 is capped so nothing goes past the last code point.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return at;
        }
        // A sequence cut off by the end of the text is reported at its lead byte.
        if (at + length > size)
            return at;
        // Only the second byte has a narrowed range; later bytes just have to be continuation
        // bytes. Errors are reported at the lead, not at the bad byte.
        if (bytes[at + 1] < low || bytes[at + 1] > high)
            return at;
        for (std::size_t next = 2; next < length; ++next) {
            if (!isContinuation(bytes[at + next]))
                return at;
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace tiger
