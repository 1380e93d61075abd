#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string_view>

// The UTF-8 form of a text that the engine scans. Qt writes a lone surrogate as "?", so every
// position of the original text still has exactly one place in the bytes.
class Utf8Text {
public:
    explicit Utf8Text(const QString& text) : _bytes(text.toUtf8()), _positions(text.size()) {}

    std::string_view bytes() const { return {_bytes.constData(), static_cast<size_t>(_bytes.size())}; }
    // True when every position became one byte (ASCII, or a lone surrogate's "?"), so byte offsets
    // are positions already.
    bool hasOneBytePerPosition() const { return _bytes.size() == _positions; }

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
    QByteArray _bytes;
    qsizetype _positions;
};
