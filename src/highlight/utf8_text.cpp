#include "utf8_text.h"

namespace utf8_text {

Step stepAt(QStringView text, qsizetype position)
{
    const char16_t unit = text[position].unicode();
    if (unit < 0x80)
        return {1, 1};
    if (unit < 0x800)
        return {2, 1};
    if (QChar::isHighSurrogate(unit) && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        return {4, 2};
    return {3, 1};
}

} // namespace utf8_text

Utf8Text::Utf8Text(QStringView text)
{
    _bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype position = 0; position < text.size();) {
        const utf8_text::Step step = utf8_text::stepAt(text, position);
        char32_t codePoint = text[position].unicode();
        if (step.units == 2)
            codePoint = QChar::surrogateToUcs4(text[position], text[position + 1]);
        else if (QChar::isSurrogate(codePoint))
            codePoint = QChar::ReplacementCharacter;
        switch (step.bytes) {
        case 1:
            _bytes += static_cast<char>(codePoint);
            break;
        case 2:
            _bytes += static_cast<char>(0xC0 | (codePoint >> 6));
            _bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
            break;
        case 3:
            _bytes += static_cast<char>(0xE0 | (codePoint >> 12));
            _bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            _bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
            break;
        default:
            _bytes += static_cast<char>(0xF0 | (codePoint >> 18));
            _bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            _bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            _bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
        position += step.units;
    }
}

qsizetype Utf8Text::Positions::at(qsizetype byteOffset)
{
    while (_byteOffset < byteOffset && _position < _text.size()) {
        const utf8_text::Step step = utf8_text::stepAt(_text, _position);
        _byteOffset += step.bytes;
        _position += step.units;
    }
    return _position;
}
