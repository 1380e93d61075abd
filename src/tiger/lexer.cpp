/*
 * Turns a file's text into tokens on demand. Each next() call skips white space and nested
 * comments, then picks a word, number, string or punctuation scanner by the first byte. Problems
 * are reported to the program and scanning goes on. Columns count characters, not bytes: advance()
 * ignores UTF-8 continuation bytes, while advanceAscii() and skipSpace() move the column directly
 * over runs known to be single bytes.
 */
#include "lexer.h"

#include <array>
#include <cstdint>
#include <utility>

namespace tiger {

namespace {

constexpr bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Indexed by byte; every byte from 128 up is false, so a non-ASCII character ends a word.
constexpr std::array<bool, 256> wordCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = isLetter(c) || isDigit(c) || c == '_';
    return table;
}();

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

TokenKind keywordOf(std::string_view word)
{
    // Must stay sorted by first letter for the firstWithLetter table below.
    static constexpr std::array<std::pair<std::string_view, TokenKind>, 19> keywords{{
        {"array", TokenKind::kwArray},   {"break", TokenKind::kwBreak},
        {"do", TokenKind::kwDo},         {"else", TokenKind::kwElse},
        {"end", TokenKind::kwEnd},       {"for", TokenKind::kwFor},
        {"function", TokenKind::kwFunction}, {"if", TokenKind::kwIf},
        {"import", TokenKind::kwImport}, {"in", TokenKind::kwIn},
        {"let", TokenKind::kwLet},       {"nil", TokenKind::kwNil},
        {"of", TokenKind::kwOf},         {"primitive", TokenKind::kwPrimitive},
        {"then", TokenKind::kwThen},     {"to", TokenKind::kwTo},
        {"type", TokenKind::kwType},     {"var", TokenKind::kwVar},
        {"while", TokenKind::kwWhile},
    }};
    // The keywords are sorted, so those of one first letter lie together; a word is compared only
    // with the few that share its first letter.
    static constexpr auto firstWithLetter = [] {
        // first[l] is the index of the first keyword whose first letter is at or after letter l.
        // The 27th entry makes first[letter + 1] valid for 'z'. For 'i' (8) the range is 7 to 10:
        // if, import, in.
        std::array<std::uint8_t, 27> first{};
        std::size_t index = 0;
        for (int letter = 0; letter < 27; ++letter) {
            while (index < keywords.size() && keywords[index].first[0] - 'a' < letter)
                ++index;
            first[letter] = static_cast<std::uint8_t>(index);
        }
        return first;
    }();
    // Keywords are 2 ("do") to 9 ("primitive") letters long and lowercase. This test also keeps
    // letter within 0..25 before it indexes the table.
    if (word.size() < 2 || word.size() > 9 || word[0] < 'a' || word[0] > 'z')
        return TokenKind::identifier;
    const int letter = word[0] - 'a';
    for (std::size_t index = firstWithLetter[letter]; index < firstWithLetter[letter + 1]; ++index) {
        if (keywords[index].first == word)
            return keywords[index].second;
    }
    return TokenKind::identifier;
}

} // namespace

// Wording for messages that name a token kind; a value outside the enumeration falls through to "a
// token".
std::string_view describe(TokenKind kind)
{
    switch (kind) {
    case TokenKind::end: return "the end of the file";
    case TokenKind::identifier: return "an identifier";
    case TokenKind::integer: return "an integer";
    case TokenKind::string: return "a string";
    case TokenKind::kwArray: return "'array'";
    case TokenKind::kwBreak: return "'break'";
    case TokenKind::kwDo: return "'do'";
    case TokenKind::kwElse: return "'else'";
    case TokenKind::kwEnd: return "'end'";
    case TokenKind::kwFor: return "'for'";
    case TokenKind::kwFunction: return "'function'";
    case TokenKind::kwIf: return "'if'";
    case TokenKind::kwImport: return "'import'";
    case TokenKind::kwIn: return "'in'";
    case TokenKind::kwLet: return "'let'";
    case TokenKind::kwNil: return "'nil'";
    case TokenKind::kwOf: return "'of'";
    case TokenKind::kwPrimitive: return "'primitive'";
    case TokenKind::kwThen: return "'then'";
    case TokenKind::kwTo: return "'to'";
    case TokenKind::kwType: return "'type'";
    case TokenKind::kwVar: return "'var'";
    case TokenKind::kwWhile: return "'while'";
    case TokenKind::comma: return "','";
    case TokenKind::colon: return "':'";
    case TokenKind::semicolon: return "';'";
    case TokenKind::leftParen: return "'('";
    case TokenKind::rightParen: return "')'";
    case TokenKind::leftBracket: return "'['";
    case TokenKind::rightBracket: return "']'";
    case TokenKind::leftBrace: return "'{'";
    case TokenKind::rightBrace: return "'}'";
    case TokenKind::dot: return "'.'";
    case TokenKind::plus: return "'+'";
    case TokenKind::minus: return "'-'";
    case TokenKind::times: return "'*'";
    case TokenKind::divide: return "'/'";
    case TokenKind::equal: return "'='";
    case TokenKind::notEqual: return "'<>'";
    case TokenKind::less: return "'<'";
    case TokenKind::lessEqual: return "'<='";
    case TokenKind::greater: return "'>'";
    case TokenKind::greaterEqual: return "'>='";
    case TokenKind::ampersand: return "'&'";
    case TokenKind::pipe: return "'|'";
    case TokenKind::assign: return "':='";
    }
    return "a token";
}

Lexer::Lexer(Program& program, FileId file)
    : _program(program), _file(file), _text(program.getFile(file).getText())
{
}

unsigned char Lexer::peek(std::size_t ahead) const
{
    // Past the end this gives 0. A real NUL byte in the text also gives 0, which is why callers
    // test _offset themselves where the end matters.
    return _offset + ahead < _text.size() ? static_cast<unsigned char>(_text[_offset + ahead]) : 0;
}

void Lexer::advance()
{
    // Needs _offset < _text.size(); every caller checks that first.
    const auto c = static_cast<unsigned char>(_text[_offset++]);
    // A continuation byte (10xxxxxx) belongs to a character whose lead byte already moved the
    // column.
    if ((c & 0xC0) == 0x80)
        return; // the rest of a character already counted
    // Taken before the line and column move, so _last marks where the consumed character began.
    _last = here();
    if (c == '\n') {
        ++_line;
        _column = 1;
    } else {
        ++_column;
    }
}

void Lexer::error(SourceRange range, std::string message)
{
    _program.report(DiagnosticKind::error, range, std::move(message));
}

void Lexer::skipSpace()
{
    // The common white space is handled here without advance(): blanks move the column, line
    // breaks the line, and _last is set by whatever the next token consumes.
    const std::size_t size = _text.size();
    while (_offset < size) {
        // Only ASCII white space is skipped here; any other byte ends the run and is left for
        // next() to classify.
        const char c = _text[_offset];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
            ++_column;
        } else if (c == '\n') {
            ++_line;
            _column = 1;
        } else {
            return;
        }
        ++_offset;
    }
}

// Only for single-byte characters on one line. For ':=' at column 5, _column becomes 7 and _last
// becomes column 6.
void Lexer::advanceAscii(std::size_t count)
{
    _offset += count;
    _column += static_cast<int>(count);
    _last = {_line, _column - 1};
}

Token Lexer::next()
{
    // The loop lets comments and unexpected characters be passed over without producing a token.
    for (;;) {
        skipSpace();
        if (_offset >= _text.size()) {
            const SourcePosition at = here();
            // The end token has an empty range at the final position, and later calls keep
            // returning it.
            return makeToken(TokenKind::end, {_file, at, at});
        }
        _tokenBegin = here();
        const unsigned char c = peek();
        if (c == '/' && peek(1) == '*') {
            skipComment();
            continue;
        }
        if (isLetter(c))
            return lexWord();
        if (isDigit(c))
            return lexNumber();
        switch (c) {
        case '"': return lexString();
        case ',': return punctuation(TokenKind::comma, 1);
        case ';': return punctuation(TokenKind::semicolon, 1);
        case '(': return punctuation(TokenKind::leftParen, 1);
        case ')': return punctuation(TokenKind::rightParen, 1);
        case '[': return punctuation(TokenKind::leftBracket, 1);
        case ']': return punctuation(TokenKind::rightBracket, 1);
        case '{': return punctuation(TokenKind::leftBrace, 1);
        case '}': return punctuation(TokenKind::rightBrace, 1);
        case '.': return punctuation(TokenKind::dot, 1);
        case '+': return punctuation(TokenKind::plus, 1);
        case '-': return punctuation(TokenKind::minus, 1);
        case '*': return punctuation(TokenKind::times, 1);
        case '/': return punctuation(TokenKind::divide, 1);
        case '=': return punctuation(TokenKind::equal, 1);
        case '&': return punctuation(TokenKind::ampersand, 1);
        case '|': return punctuation(TokenKind::pipe, 1);
        // Two-character operators are matched before their one-character prefixes, so ':=' is
        // never split into ':' and '='.
        case ':': return peek(1) == '=' ? punctuation(TokenKind::assign, 2) : punctuation(TokenKind::colon, 1);
        case '<':
            if (peek(1) == '>')
                return punctuation(TokenKind::notEqual, 2);
            return peek(1) == '=' ? punctuation(TokenKind::lessEqual, 2) : punctuation(TokenKind::less, 1);
        case '>': return peek(1) == '=' ? punctuation(TokenKind::greaterEqual, 2) : punctuation(TokenKind::greater, 1);
        default: break;
        }
        // The unknown character is consumed whole, lead byte and continuation bytes, so the
        // message quotes it intact and lexing resumes after it.
        const std::size_t start = _offset;
        advance();
        while (_offset < _text.size() && (peek() & 0xC0) == 0x80)
            advance();
        error(rangeFrom(_tokenBegin),
              "unexpected character '" + std::string(_text.substr(start, _offset - start)) + "'");
    }
}

Token Lexer::punctuation(TokenKind kind, int length)
{
    advanceAscii(length);
    return makeToken(kind, rangeFrom(_tokenBegin));
}

void Lexer::skipComment()
{
    // Comments nest; each opening is remembered so an unclosed one is reported where it began.
    std::vector<SourcePosition> openings;
    while (_offset < _text.size()) {
        if (peek() == '/' && peek(1) == '*') {
            openings.push_back(here());
            advance();
            advance();
        } else if (peek() == '*' && peek(1) == '/') {
            advance();
            advance();
            openings.pop_back();
            if (openings.empty())
                return;
        } else {
            advance();
        }
    }
    const SourcePosition opening = openings.front();
    error({_file, opening, {opening.line, opening.column + 1}}, "unterminated comment");
}

// Called only with a letter at the offset. Word bytes are all ASCII, so advanceAscii can count
// them as columns.
Token Lexer::lexWord()
{
    const std::size_t start = _offset;
    std::size_t end = start + 1;
    while (end < _text.size() && wordCharacters[static_cast<unsigned char>(_text[end])])
        ++end;
    advanceAscii(end - start);
    const std::string_view word = _text.substr(start, end - start);
    const TokenKind kind = keywordOf(word);
    Token token = makeToken(kind, rangeFrom(_tokenBegin));
    // Only identifiers get an interned symbol; keyword tokens carry just their kind.
    if (kind == TokenKind::identifier)
        token.symbol = _program.getSymbols().intern(word);
    return token;
}

Token Lexer::lexNumber()
{
    std::int64_t value = 0;
    bool tooLarge = false;
    const std::size_t start = _offset;
    std::size_t end = start;
    // All digits are consumed even after overflow, so a long literal stays one token. Negative
    // numbers arrive as a minus token followed by this literal.
    for (; end < _text.size() && isDigit(_text[end]); ++end) {
        value = value * 10 + (_text[end] - '0');
        // Resetting to 0 keeps the 64-bit sum from overflowing on later digits. For 2147483648 the
        // sum exceeds INT32_MAX at the last digit.
        if (value > INT32_MAX) {
            tooLarge = true;
            value = 0;
        }
    }
    advanceAscii(end - start);
    Token token = makeToken(TokenKind::integer, rangeFrom(_tokenBegin));
    // On overflow token.integer is not assigned, and the token is still returned, so parsing
    // continues.
    if (tooLarge)
        error(token.range, "integer literal too large (the largest is 2147483647)");
    else
        token.integer = static_cast<std::int32_t>(value);
    return token;
}

Token Lexer::lexString()
{
    advance(); // the opening quote
    // _buffer is reused across strings; the decoded text is copied into the arena below, so the
    // token outlives it.
    _buffer.clear();
    for (;;) {
        const unsigned char c = peek();
        // _offset is tested because peek() also returns 0 for a NUL byte. A raw line break ends
        // the string, but an escaped white-space gap may span lines.
        if (_offset >= _text.size() || c == '\n') {
            // Reported at the opening quote with an empty range; the token still carries the text
            // read so far.
            error({_file, _tokenBegin, _tokenBegin}, "unterminated string");
            break;
        }
        if (c == '"') {
            advance();
            break;
        }
        if (c == '\\') {
            lexEscape(_buffer);
            continue;
        }
        _buffer.push_back(static_cast<char>(c));
        advance();
    }
    Token token = makeToken(TokenKind::string, rangeFrom(_tokenBegin));
    token.text = _program.getArena().copy(_buffer);
    return token;
}

// Called with the backslash at the offset. It appends the decoded byte to value, or appends
// nothing and reports an error.
void Lexer::lexEscape(std::string& value)
{
    const SourcePosition begin = here();
    advance(); // the backslash
    const unsigned char c = peek();
    auto simple = [&](char decoded) {
        advance();
        value.push_back(decoded);
    };
    switch (c) {
    case 'n': return simple('\n');
    case 't': return simple('\t');
    case '"': return simple('"');
    case '\\': return simple('\\');
    default: break;
    }
    if (c == '^') {
        advance();
        const unsigned char control = peek();
        // Maps '@' to '_' onto codes 0 to 31; \^A gives 'A' - '@' = 1.
        if (control >= '@' && control <= '_') {
            advance();
            value.push_back(static_cast<char>(control - '@'));
            return;
        }
        if (control == '?') {
            advance();
            value.push_back('\x7f');
            return;
        }
        // The character after '^' is left unconsumed, so the string goes on to read it as ordinary
        // content.
        error(rangeFrom(begin), "bad escape '\\^': expected a character from @ to _ or ? after it");
        return;
    }
    if (isDigit(c)) {
        if (isDigit(peek(1)) && isDigit(peek(2))) {
            // \065 gives 65. \300 gives 300, which is rejected below after all three digits are
            // consumed.
            const int code = (c - '0') * 100 + (peek(1) - '0') * 10 + (peek(2) - '0');
            advance();
            advance();
            advance();
            if (code > 255) {
                error(rangeFrom(begin), "bad escape: character code " + std::to_string(code) + " is above 255");
                return;
            }
            value.push_back(static_cast<char>(code));
            return;
        }
        // Only the first digit is consumed; any digits after it are read as ordinary string
        // content.
        advance();
        error(rangeFrom(begin), "bad escape: expected three decimal digits after '\\'");
        return;
    }
    if (isSpace(c)) {
        // \ followed by white space up to the next \ is left out, so long strings can be wrapped.
        while (_offset < _text.size() && isSpace(peek()))
            advance();
        // At the end of the text peek() gives 0, so an unclosed gap falls to the error below.
        if (peek() == '\\') {
            advance();
            return;
        }
        // The first non-space character stays unconsumed and continues the string.
        error(rangeFrom(begin), "bad escape: the white space after '\\' must end with '\\'");
        return;
    }
    if (_offset >= _text.size())
        return; // the string is unterminated; that is the one error to report
    const std::size_t start = _offset;
    advance();
    // An unknown escape consumes one whole UTF-8 character and appends nothing.
    while (_offset < _text.size() && (peek() & 0xC0) == 0x80)
        advance();
    error(rangeFrom(begin), "bad escape '\\" + std::string(_text.substr(start, _offset - start)) + "'");
}

} // namespace tiger
