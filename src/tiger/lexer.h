#pragma once

#include "program.h"
#include "token.h"

#include <string>

namespace tiger {

// Turns one file into tokens on demand. Lexical errors are reported to the program and skipped, so
// the parser always sees a well-formed token stream.
class Lexer {
public:
    Lexer(Program& program, FileId file);

    Token next();

private:
    unsigned char peek(std::size_t ahead = 0) const;
    void advance();
    // Passes count bytes known to be ASCII characters other than a line break.
    void advanceAscii(std::size_t count);
    void skipSpace();
    SourcePosition here() const { return {_line, _column}; }
    SourceRange rangeFrom(SourcePosition begin) const { return {_file, begin, _last}; }
    void error(SourceRange range, std::string message);

    void skipComment();
    Token lexNumber();
    Token lexWord();
    Token lexString();
    void lexEscape(std::string& value);
    Token punctuation(TokenKind kind, int length);

    Program& _program;
    FileId _file;
    std::string_view _text;
    std::size_t _offset = 0;
    int _line = 1;
    int _column = 1;
    SourcePosition _last{1, 1}; // the last character consumed
    SourcePosition _tokenBegin;
    std::string _buffer; // reused for string literals, so lexing allocates nothing per token
};

} // namespace tiger
