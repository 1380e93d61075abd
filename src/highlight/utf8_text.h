#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The UTF-8 form of a text that the engine scans. A lone surrogate becomes U+FFFD, so every
// position of the original text has exactly one place in the bytes.
class Utf8Text {
public:
    explicit Utf8Text(QStringView text);

    std::string_view bytes() const { return _bytes; }

    // Walks back from byte offsets to positions in the original text; offsets must not decrease.
    class Positions {
    public:
        explicit Positions(QStringView text) : _text(text) {}
        qsizetype at(qsizetype byteOffset);

    private:
        QStringView _text;
        qsizetype _position = 0;
        qsizetype _byteOffset = 0;
    };

private:
    std::string _bytes;
};

namespace utf8_text {

// How many bytes the unit at `position` (with its partner, for a surrogate pair) takes in UTF-8,
// and how many units of the text it spans.
struct Step {
    int bytes;
    int units;
};
Step stepAt(QStringView text, qsizetype position);

} // namespace utf8_text
