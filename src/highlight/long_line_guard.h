#pragma once

#include <QtGlobal>

#include <string_view>

// Keeps regular-expression searches out of over-long lines (minified files, binary data read as
// text), where one search could take seconds. Such a line keeps the colour around it.
class LongLineGuard {
public:
    // Lines with more characters than this are not highlighted.
    static constexpr qsizetype maxLineLength = 10'000;

    struct Stretch {
        qsizetype start;
        qsizetype end;  // the line's break, or the end of the text
    };

    void reset(std::string_view text);

    // The over-long line holding pos, else the next one after it, else an empty stretch at the text's end.
    Stretch nextLongLine(qsizetype pos);

private:
    Stretch findFrom(qsizetype lineStart) const;
    // The first long line in [lineStart, stretchEnd), a stretch free of line feeds; stretchEnd when none.
    Stretch findWithin(qsizetype lineStart, qsizetype stretchEnd) const;

    std::string_view _text;
    qsizetype _from = 0;
    Stretch _next{0, 0};
    bool _known = false;
};
