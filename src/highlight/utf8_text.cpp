/*
 * Maps UTF-8 byte offsets back to UTF-16 positions. It walks forward through the text, adding the
 * number of bytes each unit takes in UTF-8, until it reaches the offset asked for.
 */
#include "utf8_text.h"

qsizetype Utf8Text::Positions::at(qsizetype byteOffset)
{
    const QChar* units = _text.data();
    const qsizetype size = _text.size();
    while (_byteOffset < byteOffset && _position < size) {
        const char16_t unit = units[_position].unicode();
        if (unit < 0x80) {
            _byteOffset += 1;
        } else if (unit < 0x800) {
            _byteOffset += 2;
        } else if (!QChar::isSurrogate(unit)) {
            _byteOffset += 3;
        } else if (QChar::isHighSurrogate(unit) && _position + 1 < size && units[_position + 1].isLowSurrogate()) {
            _byteOffset += 4;
            ++_position;
        } else {
            // A lone surrogate is one byte, the "?" that Qt writes for it.
            _byteOffset += 1;
        }
        ++_position;
    }
    return _position;
}
