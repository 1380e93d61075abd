#pragma once

#include "source_range.h"
#include "symbol.h"

#include <cstdint>
#include <string_view>

namespace tiger {

enum class TokenKind {
    end,
    identifier,
    integer,
    string,
    // keywords
    kwArray, kwBreak, kwDo, kwElse, kwEnd, kwFor, kwFunction, kwIf, kwImport, kwIn, kwLet, kwNil,
    kwOf, kwPrimitive, kwThen, kwTo, kwType, kwVar, kwWhile,
    // punctuation
    comma, colon, semicolon, leftParen, rightParen, leftBracket, rightBracket, leftBrace,
    rightBrace, dot, plus, minus, times, divide, equal, notEqual, less, lessEqual, greater,
    greaterEqual, ampersand, pipe, assign,
};

struct Token {
    TokenKind kind = TokenKind::end;
    SourceRange range;
    Symbol symbol;           // identifier
    std::int32_t integer = 0; // integer
    std::string_view text;   // string, decoded
};

inline Token makeToken(TokenKind kind, const SourceRange& range)
{
    Token token;
    token.kind = kind;
    token.range = range;
    return token;
}

// How a token is named in messages: `'then'`, `an identifier`, `the end of the file`.
std::string_view describe(TokenKind kind);

} // namespace tiger
