/*
 * A recursive-descent parser that turns one source file's tokens into arena-allocated expression
 * and declaration nodes, with one method per precedence level from assignment down to primary
 * expressions. The lexer hands over one token at a time through lex and take, and accept, expect
 * and expectClosing match the lookahead token. error reports only the first of a burst of errors:
 * the panicking flag silences the rest until a closing or separating token, or skipTo, brings the
 * parser back in step. Lists are gathered on a shared scratch vector and copied into the arena by
 * keepExprs. Each import starts a fresh Parser on the imported file, sharing the program, loader
 * and import chain, and that parser appends the file's declarations to the importer's list.
 */
#include "parser.h"

#include <algorithm>
#include <filesystem>

namespace tiger {

namespace {

// Parsing and checking recurse once per level of nesting (brackets, operator chains), so the
// depth is bounded to keep a pathological file from exhausting the stack.
constexpr int maxNesting = 1000;
// Every import reads its file afresh (its declarations belong where they are imported), so files
// that import each other through ever new paths could multiply without end.
constexpr std::size_t maxImports = 1000;

// Only these three kinds can be assigned to; parseExpr parses the left side as an ordinary
// expression first and checks its kind afterwards.
bool isLvalue(const Expr* expr)
{
    return expr->kind == ExprKind::variable || expr->kind == ExprKind::field || expr->kind == ExprKind::subscript;
}

// Identifiers are quoted with their name so the message shows what was written; any other token is
// shown by its kind's description.
std::string describeFound(const Token& token)
{
    if (token.kind == TokenKind::identifier)
        return "'" + std::string(token.symbol.getName()) + "'";
    return std::string(describe(token.kind));
}

} // namespace

// The first token is read at once, so _token is always the lookahead; _previous starts as an end
// token at 1.1 so it has a valid range before anything is taken.
Parser::Parser(Program& program, FileId file, FileLoader& loader, Imports& imports)
    : _program(program), _file(file), _loader(loader), _imports(imports), _lexer(program, file)
{
    lex();
    _previous = makeToken(TokenKind::end, {_file, {1, 1}, {1, 1}});
}

// ---- tokens ----

bool Parser::atAny(std::initializer_list<TokenKind> kinds) const
{
    return std::find(kinds.begin(), kinds.end(), _token.kind) != kinds.end();
}

void Parser::lex()
{
    // A bad token was reported by the lexer; what the parser would say about it is a cascade.
    const std::size_t reported = _program.getDiagnostics().size();
    _token = _lexer.next();
    if (_program.getDiagnostics().size() > reported)
        _panicking = true;
}

// The returned reference is to _previous, which the next take overwrites, so callers that keep a
// token copy it, as in const Token name = take().
const Token& Parser::take()
{
    _previous = _token;
    lex();
    return _previous;
}

bool Parser::accept(TokenKind kind)
{
    if (!at(kind))
        return false;
    take();
    // Having matched a token that closes or separates a construct, the parser is back in step.
    if (kind == TokenKind::semicolon || kind == TokenKind::rightParen || kind == TokenKind::rightBracket ||
        kind == TokenKind::rightBrace || kind == TokenKind::kwEnd || kind == TokenKind::kwIn)
        _panicking = false;
    return true;
}

bool Parser::expect(TokenKind kind, std::string_view context)
{
    // On a miss nothing is consumed, which leaves recovery to the caller; the message is
    // "expected", the token's description and the context, then what was found.
    if (accept(kind))
        return true;
    std::string expected(describe(kind));
    if (!context.empty())
        expected += " " + std::string(context);
    errorHere(expected);
    return false;
}

bool Parser::expectClosing(TokenKind kind, const Token& opener)
{
    // Said only when the closer is missing: formatting the opener's place for every bracket that
    // does close cost more than parsing it.
    if (accept(kind))
        return true;
    errorHere(std::string(describe(kind)) + " to close the " + std::string(describe(opener.kind)) + " at " +
              formatLocation(opener.range));
    return false;
}

// The first error sets the flag, and every later one is dropped until accept of a closer or
// separator, or skipTo at a stop, clears it; lex also sets the flag after a lexer error.
void Parser::error(const SourceRange& range, std::string message)
{
    if (_panicking)
        return;
    _panicking = true;
    _program.report(DiagnosticKind::error, range, std::move(message));
}

void Parser::errorHere(std::string_view expected)
{
    error(_token.range, "expected " + std::string(expected) + ", found " + describeFound(_token));
}

void Parser::skipTo(std::initializer_list<TokenKind> stops)
{
    // depth counts the openers passed while skipping, so a stop inside a nested bracket or let is
    // not taken as the place to resume; e.g. skipping to ';' over f(a; b); x stops at the second
    // ';'.
    int depth = 0;
    while (!at(TokenKind::end)) {
        if (depth == 0 && atAny(stops)) {
            _panicking = false;
            return;
        }
        switch (_token.kind) {
        case TokenKind::leftParen:
        case TokenKind::leftBracket:
        case TokenKind::leftBrace:
        case TokenKind::kwLet:
            ++depth;
            break;
        case TokenKind::rightParen:
        case TokenKind::rightBracket:
        case TokenKind::rightBrace:
        case TokenKind::kwEnd:
            if (depth == 0)
                return; // belongs to an enclosing construct, which is not in step yet
            --depth;
            break;
        default:
            break;
        }
        take();
    }
}

template <typename T>
T* Parser::node(const SourceRange& range)
{
    // Each node gets the kind of its C++ type, so a node's tag always matches the type it was made
    // as.
    T* made = _program.getArena().make<T>();
    made->kind = T::kindValue;
    made->range = range;
    return made;
}

Expr* Parser::invalidExpr(const SourceRange& range)
{
    // A failed expression still yields a non-null node: an empty sequence typed invalid, which
    // callers can embed like any other expression.
    auto* placeholder = node<SequenceExpr>(range);
    placeholder->type = &_program.getInvalidType();
    return placeholder;
}

// Nested lists share _exprScratch: each caller notes the size at its start, and an inner list is
// copied out and truncated away before the caller resumes, so the caller's own items stay
// contiguous after its mark.
NodeList<Expr> Parser::keepExprs(std::size_t mark)
{
    const std::span<Expr*> kept = _program.getArena().copy<Expr*>(
        std::span<Expr* const>(_exprScratch.data() + mark, _exprScratch.size() - mark));
    _exprScratch.resize(mark);
    return kept;
}

// ---- the two kinds of file ----

Expr* Parser::parseProgram()
{
    Expr* program = parseExpr();
    // Anything after the program's expression is reported once and then discarded.
    if (!at(TokenKind::end)) {
        errorHere("the end of the program");
        while (!at(TokenKind::end))
            take();
    }
    return program;
}

void Parser::parseDeclarationFile(std::vector<Decl*>& decls)
{
    while (!at(TokenKind::end)) {
        parseDeclarations(decls);
        if (!at(TokenKind::end)) {
            errorHere("a declaration");
            // Taking the offending token guarantees progress: skipTo returns at once on a stray
            // closer, and without this take the loop would stop on the same token forever.
            take();
            skipTo({TokenKind::kwType, TokenKind::kwVar, TokenKind::kwFunction, TokenKind::kwPrimitive,
                    TokenKind::kwImport});
        }
    }
}

// ---- expressions ----

Expr* Parser::parseExpr()
{
    Expr* left = parseOr();
    // Assignment binds loosest, and its value is parsed by parseExpr again, so the right side may
    // itself be an assignment.
    if (!at(TokenKind::assign))
        return left;
    const Token assign = take();
    Expr* value = parseExpr();
    // The target is checked only after the value is parsed, so a bad target still consumes its
    // value and leaves one invalid node spanning both.
    if (!isLvalue(left)) {
        error(assign.range, "expected a variable, field or element before ':='");
        return invalidExpr(spanning(left->range, value->range));
    }
    auto* made = node<AssignExpr>(spanning(left->range, value->range));
    made->target = left;
    made->value = value;
    return made;
}

Expr* Parser::binary(BinaryOperator op, Expr* left, Expr* right)
{
    auto* made = node<BinaryExpr>(spanning(left->range, right->range));
    made->op = op;
    made->left = left;
    made->right = right;
    return made;
}

Expr* Parser::parseOr()
{
    // Each further '|' operand deepens the count that parseUnary checks against maxNesting, so a
    // long chain is bounded just as deep brackets are.
    const Nesting chain(*this);
    Expr* left = parseAnd();
    // The loop builds left-associative trees: a | b | c becomes (a | b) | c.
    while (accept(TokenKind::pipe)) {
        chain.deepen();
        left = binary(BinaryOperator::logicalOr, left, parseAnd());
    }
    return left;
}

Expr* Parser::parseAnd()
{
    const Nesting chain(*this);
    Expr* left = parseComparison();
    while (accept(TokenKind::ampersand)) {
        chain.deepen();
        left = binary(BinaryOperator::logicalAnd, left, parseComparison());
    }
    return left;
}

Expr* Parser::parseComparison()
{
    // The lambda only looks at the lookahead token and never consumes it.
    auto comparison = [this]() -> std::optional<BinaryOperator> {
        switch (_token.kind) {
        case TokenKind::equal: return BinaryOperator::equal;
        case TokenKind::notEqual: return BinaryOperator::notEqual;
        case TokenKind::less: return BinaryOperator::less;
        case TokenKind::lessEqual: return BinaryOperator::lessEqual;
        case TokenKind::greater: return BinaryOperator::greater;
        case TokenKind::greaterEqual: return BinaryOperator::greaterEqual;
        default: return std::nullopt;
        }
    };
    Expr* left = parseAdditive();
    const std::optional<BinaryOperator> op = comparison();
    if (!op)
        return left;
    take();
    left = binary(*op, left, parseAdditive());
    // Comparisons do not associate: `a < b < c` is a mistake, not (a < b) < c.
    if (comparison()) {
        // The error is reported once, but the rest of the chain is still parsed so the parser
        // stays in step, and the whole chain is then typed invalid.
        error(_token.range, "comparisons cannot be chained; add parentheses");
        while (const std::optional<BinaryOperator> more = comparison()) {
            take();
            left = binary(*more, left, parseAdditive());
        }
        left->type = &_program.getInvalidType();
    }
    return left;
}

Expr* Parser::parseAdditive()
{
    const Nesting chain(*this);
    Expr* left = parseMultiplicative();
    // The deepen in the loop header runs after each operator, so a - b - c becomes (a - b) - c and
    // counts one level per extra operand.
    for (;; chain.deepen()) {
        if (accept(TokenKind::plus))
            left = binary(BinaryOperator::plus, left, parseMultiplicative());
        else if (accept(TokenKind::minus))
            left = binary(BinaryOperator::minus, left, parseMultiplicative());
        else
            return left;
    }
}

Expr* Parser::parseMultiplicative()
{
    const Nesting chain(*this);
    Expr* left = parseUnary();
    for (;; chain.deepen()) {
        if (accept(TokenKind::times))
            left = binary(BinaryOperator::times, left, parseUnary());
        else if (accept(TokenKind::divide))
            left = binary(BinaryOperator::divide, left, parseUnary());
        else
            return left;
    }
}

Expr* Parser::parseUnary()
{
    const Nesting nesting(*this);
    nesting.deepen();
    // Past the limit the rest of the file is discarded, so each caller up the deep recursion finds
    // the end at once and returns without recursing further.
    if (_nesting > maxNesting) {
        error(_token.range, "expression nested too deeply (more than " + std::to_string(maxNesting) + " levels)");
        const SourceRange place = _token.range;
        while (!at(TokenKind::end))
            take();
        return invalidExpr(place);
    }
    if (!at(TokenKind::minus))
        return parsePrimary();
    // Unary minus recurses into parseUnary, so --x negates twice and each '-' counts one level.
    const Token minus = take();
    Expr* operand = parseUnary();
    auto* made = node<NegateExpr>(spanning(minus.range, operand->range));
    made->operand = operand;
    return made;
}

Expr* Parser::parsePrimary()
{
    switch (_token.kind) {
    case TokenKind::integer: {
        const Token literal = take();
        auto* made = node<IntegerExpr>(literal.range);
        made->value = literal.integer;
        return made;
    }
    case TokenKind::string: {
        const Token literal = take();
        auto* made = node<StringExpr>(literal.range);
        made->value = literal.text;
        return made;
    }
    case TokenKind::kwNil:
        return node<NilExpr>(take().range);
    case TokenKind::kwBreak:
        return node<BreakExpr>(take().range);
    case TokenKind::leftParen:
        return parseParenthesised();
    case TokenKind::identifier:
        return parseNamed();
    case TokenKind::kwIf:
        return parseIf();
    case TokenKind::kwWhile:
        return parseWhile();
    case TokenKind::kwFor:
        return parseFor();
    case TokenKind::kwLet:
        return parseLet();
    default:
        break;
    }
    const SourceRange place = _token.range;
    errorHere("an expression");
    // Tokens that only continue an expression are dropped so the caller makes progress; closers
    // and keywords are left for the construct that owns them.
    if (atAny({TokenKind::plus, TokenKind::times, TokenKind::divide, TokenKind::equal, TokenKind::notEqual,
               TokenKind::less, TokenKind::lessEqual, TokenKind::greater, TokenKind::greaterEqual,
               TokenKind::ampersand, TokenKind::pipe, TokenKind::assign, TokenKind::dot, TokenKind::comma,
               TokenKind::colon, TokenKind::integer, TokenKind::string}))
        take();
    return invalidExpr(place);
}

Expr* Parser::parseParenthesised()
{
    const Token open = take();
    const NodeList<Expr> exprs = parseSequence(TokenKind::rightParen);
    expectClosing(TokenKind::rightParen, open);
    // A single parenthesised expression is returned as itself with its own range; an empty () or a
    // list joined by ';' becomes a sequence.
    if (exprs.size() == 1)
        return exprs.front();
    auto* made = node<SequenceExpr>(from(open.range));
    made->exprs = exprs;
    return made;
}

NodeList<Expr> Parser::parseSequence(TokenKind closer)
{
    const std::size_t mark = _exprScratch.size();
    // An immediate closer gives an empty list without parsing anything.
    if (at(closer))
        return keepExprs(mark);
    for (;;) {
        _exprScratch.push_back(parseExpr());
        if (accept(TokenKind::semicolon))
            continue;
        // The loop stops at the end of input too, so an unclosed bracket is reported once, by the
        // caller's closing check.
        if (at(closer) || at(TokenKind::end))
            break;
        errorHere("';' or " + std::string(describe(closer)));
        // After skipping, a ';' resumes the sequence; otherwise the closer or the end of input
        // ends it.
        skipTo({TokenKind::semicolon, closer});
        if (!accept(TokenKind::semicolon))
            break;
    }
    return keepExprs(mark);
}

Expr* Parser::parseNamed()
{
    const Token name = take();
    if (at(TokenKind::leftParen))
        return parseCall(name);
    if (at(TokenKind::leftBrace))
        return parseRecord(name);
    auto* variable = node<VariableExpr>(name.range);
    variable->name = name.symbol;
    if (!at(TokenKind::leftBracket))
        return parseLvalueRest(variable);
    // `name [ size ] of init` creates an array; without `of` it is an element of the variable.
    take();
    Expr* index = parseExpr();
    expect(TokenKind::rightBracket);
    // For example, intArray [10] of 0 creates an array, while a[i] with no 'of' is an element that
    // may be followed by more .field or [index].
    if (accept(TokenKind::kwOf)) {
        Expr* init = parseExpr();
        auto* made = node<ArrayExpr>(spanning(name.range, init->range));
        made->typeName = name.symbol;
        made->typeNameRange = name.range;
        made->size = index;
        made->init = init;
        return made;
    }
    auto* element = node<SubscriptExpr>(from(name.range));
    element->array = variable;
    element->index = index;
    return parseLvalueRest(element);
}

Expr* Parser::parseLvalueRest(Expr* base)
{
    for (;;) {
        if (accept(TokenKind::dot)) {
            auto* made = node<FieldExpr>(base->range);
            made->record = base;
            // Without a field name the node is kept, with no field set and the invalid type.
            if (at(TokenKind::identifier)) {
                const Token field = take();
                made->field = field.symbol;
                made->fieldRange = field.range;
            } else {
                errorHere("a field name after '.'");
                made->type = &_program.getInvalidType();
            }
            made->range = from(base->range);
            base = made;
        } else if (accept(TokenKind::leftBracket)) {
            auto* made = node<SubscriptExpr>(base->range);
            made->array = base;
            made->index = parseExpr();
            expect(TokenKind::rightBracket);
            made->range = from(base->range);
            base = made;
        } else {
            return base;
        }
    }
}

Expr* Parser::parseCall(const Token& name)
{
    take(); // (
    // Arguments go onto the shared scratch vector, because each argument may itself hold calls or
    // sequences that use it.
    const std::size_t mark = _exprScratch.size();
    if (!at(TokenKind::rightParen)) {
        do {
            _exprScratch.push_back(parseExpr());
        } while (accept(TokenKind::comma));
    }
    auto* made = node<CallExpr>(name.range);
    made->callee = name.symbol;
    made->calleeRange = name.range;
    made->arguments = keepExprs(mark);
    // On a missing ')' the rest of the arguments is skipped up to a ')', which is consumed if
    // present, so the call still ends as one node.
    if (!expect(TokenKind::rightParen, "or ',' in the arguments")) {
        skipTo({TokenKind::rightParen});
        accept(TokenKind::rightParen);
    }
    made->range = from(name.range);
    return made;
}

Expr* Parser::parseRecord(const Token& name)
{
    take(); // {
    std::vector<FieldInit> fields;
    if (!at(TokenKind::rightBrace)) {
        do {
            FieldInit field;
            // A missing field name ends the list; its error is already reported, and the check of
            // the closing brace below brings the parser back in step.
            if (!parseName(field.name, field.nameRange, "a field name"))
                break;
            expect(TokenKind::equal, "after the field name");
            field.value = parseExpr();
            fields.push_back(field);
        } while (accept(TokenKind::comma));
    }
    if (!expect(TokenKind::rightBrace, "or ',' in the fields")) {
        skipTo({TokenKind::rightBrace});
        accept(TokenKind::rightBrace);
    }
    auto* made = node<RecordExpr>(from(name.range));
    made->typeName = name.symbol;
    made->typeNameRange = name.range;
    // The fields are copied into the arena so the node does not point into the local vector.
    made->fields = _program.getArena().copy<FieldInit>(fields);
    return made;
}

Expr* Parser::parseIf()
{
    const Token keyword = take();
    auto* made = node<IfExpr>(keyword.range);
    made->condition = parseExpr();
    expect(TokenKind::kwThen, "after the condition");
    made->thenBranch = parseExpr();
    // An else goes to the nearest if, because the inner parseIf accepts it first: in if a then if
    // b then c else d, the d belongs to if b.
    if (accept(TokenKind::kwElse))
        made->elseBranch = parseExpr();
    made->range = from(keyword.range);
    return made;
}

Expr* Parser::parseWhile()
{
    const Token keyword = take();
    auto* made = node<WhileExpr>(keyword.range);
    made->condition = parseExpr();
    expect(TokenKind::kwDo, "after the condition");
    made->body = parseExpr();
    made->range = from(keyword.range);
    return made;
}

Expr* Parser::parseFor()
{
    const Token keyword = take();
    auto* made = node<ForExpr>(keyword.range);
    // The loop variable is a VarDecl held by the for node itself, with the loopVariable role,
    // rather than a declaration in a let.
    auto* variable = _program.getArena().make<VarDecl>();
    variable->kind = DeclKind::variable;
    variable->role = VarRole::loopVariable;
    made->variable = variable;
    parseName(variable->name, variable->nameRange, "the loop variable");
    // When the name is missing, the declaration's range falls back to the keyword, so it always
    // has a valid place.
    variable->range = variable->nameRange.isValid() ? variable->nameRange : keyword.range;
    expect(TokenKind::assign, "after the loop variable");
    made->low = parseExpr();
    expect(TokenKind::kwTo, "after the start value");
    made->high = parseExpr();
    expect(TokenKind::kwDo, "after the end value");
    made->body = parseExpr();
    made->range = from(keyword.range);
    return made;
}

Expr* Parser::parseLet()
{
    const Token keyword = take();
    std::vector<Decl*> decls;
    parseDeclarations(decls);
    if (!at(TokenKind::kwIn)) {
        errorHere("a declaration or 'in'");
        // If 'in' never comes, skipTo stops at an enclosing closer or the end, and the let then
        // gets an empty body.
        skipTo({TokenKind::kwIn});
    }
    // The body has a range even when 'in' is missing, starting at the current token, and then it
    // holds no expressions.
    auto* body = node<SequenceExpr>(_token.range);
    if (accept(TokenKind::kwIn)) {
        body->exprs = parseSequence(TokenKind::kwEnd);
        body->range = from(body->range);
    }
    expectClosing(TokenKind::kwEnd, keyword);
    auto* made = node<LetExpr>(from(keyword.range));
    made->decls = _program.getArena().copy<Decl*>(decls);
    made->body = body;
    return made;
}

// ---- declarations ----

bool Parser::atDeclaration() const
{
    return atAny({TokenKind::kwType, TokenKind::kwVar, TokenKind::kwFunction, TokenKind::kwPrimitive,
                  TokenKind::kwImport});
}

void Parser::parseDeclarations(std::vector<Decl*>& decls)
{
    // Consecutive declarations of any kind are gathered into the one list, imported ones included.
    while (atDeclaration()) {
        switch (_token.kind) {
        case TokenKind::kwType: decls.push_back(parseTypeDecl()); break;
        case TokenKind::kwVar: decls.push_back(parseVarDecl()); break;
        case TokenKind::kwFunction: decls.push_back(parseFunctionDecl(false)); break;
        case TokenKind::kwPrimitive: decls.push_back(parseFunctionDecl(true)); break;
        default: parseImport(decls); break;
        }
        // After a failed declaration, tokens are skipped up to the next declaration keyword or
        // 'in', or up to an unmatched closer.
        if (_panicking) {
            skipTo({TokenKind::kwType, TokenKind::kwVar, TokenKind::kwFunction, TokenKind::kwPrimitive,
                    TokenKind::kwImport, TokenKind::kwIn});
        }
    }
    // A declaration that failed to parse leaves a null; drop it.
    decls.erase(std::remove(decls.begin(), decls.end(), nullptr), decls.end());
}

bool Parser::parseName(Symbol& name, SourceRange& range, std::string_view context)
{
    if (!at(TokenKind::identifier)) {
        errorHere(context);
        return false;
    }
    const Token token = take();
    name = token.symbol;
    range = token.range;
    return true;
}

Decl* Parser::parseTypeDecl()
{
    const Token keyword = take();
    auto* made = _program.getArena().make<TypeDecl>();
    made->kind = DeclKind::type;
    if (!parseName(made->name, made->nameRange, "a type name"))
        return nullptr;
    if (!expect(TokenKind::equal, "after the type name"))
        return nullptr;
    made->definition = parseTypeExpr();
    made->range = from(keyword.range);
    // A type declaration whose definition went wrong is dropped as a whole; parseDeclarations
    // removes the null.
    return _panicking ? nullptr : made;
}

TypeExpr Parser::parseTypeExpr()
{
    TypeExpr type;
    type.range = _token.range;
    if (accept(TokenKind::leftBrace)) {
        type.kind = TypeExprKind::record;
        type.fields = parseTypeFields(TokenKind::rightBrace);
        expect(TokenKind::rightBrace, "or ',' in the fields");
    } else if (accept(TokenKind::kwArray)) {
        type.kind = TypeExprKind::array;
        if (expect(TokenKind::kwOf, "after 'array'"))
            parseName(type.typeName, type.typeNameRange, "the element type's name");
    } else {
        type.kind = TypeExprKind::name;
        parseName(type.typeName, type.typeNameRange, "a type name, '{' or 'array'");
    }
    type.range = from(type.range);
    return type;
}

std::span<const TypeField> Parser::parseTypeFields(TokenKind closer)
{
    std::vector<TypeField> fields;
    // An immediate closer gives an empty span, with nothing copied into the arena.
    if (at(closer))
        return {};
    do {
        TypeField field;
        if (!parseName(field.name, field.nameRange, "a name"))
            break;
        // A field with a missing ':' or type name ends the list and is not kept.
        if (!expect(TokenKind::colon, "after the name") ||
            !parseName(field.typeName, field.typeNameRange, "a type name"))
            break;
        fields.push_back(field);
    } while (accept(TokenKind::comma));
    return _program.getArena().copy<TypeField>(fields);
}

Decl* Parser::parseVarDecl()
{
    const Token keyword = take();
    auto* made = _program.getArena().make<VarDecl>();
    made->kind = DeclKind::variable;
    made->role = VarRole::variable;
    if (!parseName(made->name, made->nameRange, "a variable name"))
        return nullptr;
    if (accept(TokenKind::colon))
        parseName(made->typeName, made->typeNameRange, "a type name");
    if (!expect(TokenKind::assign, "after the variable"))
        return nullptr;
    made->init = parseExpr();
    made->range = from(keyword.range);
    return made;
}

Decl* Parser::parseFunctionDecl(bool primitive)
{
    const Token keyword = take();
    auto* made = _program.getArena().make<FunctionDecl>();
    made->kind = DeclKind::function;
    made->origin = primitive ? FunctionOrigin::primitive : FunctionOrigin::program;
    if (!parseName(made->name, made->nameRange, primitive ? "a primitive's name" : "a function name"))
        return nullptr;
    if (!expect(TokenKind::leftParen, "before the parameters"))
        return nullptr;
    std::vector<VarDecl*> parameters;
    // Parameters are parsed as type fields and then turned into VarDecls numbered by position:
    // function f(a: int, b: string) gives a index 0 and b index 1.
    for (const TypeField& field : parseTypeFields(TokenKind::rightParen)) {
        auto* parameter = _program.getArena().make<VarDecl>();
        parameter->kind = DeclKind::variable;
        parameter->role = VarRole::parameter;
        parameter->name = field.name;
        parameter->nameRange = field.nameRange;
        parameter->range = spanning(field.nameRange, field.typeNameRange);
        parameter->typeName = field.typeName;
        parameter->typeNameRange = field.typeNameRange;
        parameter->parameterIndex = static_cast<int>(parameters.size());
        parameters.push_back(parameter);
    }
    made->parameters = _program.getArena().copy<VarDecl*>(parameters);
    if (!expect(TokenKind::rightParen, "or ',' in the parameters"))
        return nullptr;
    if (accept(TokenKind::colon))
        parseName(made->resultTypeName, made->resultTypeNameRange, "the result type's name");
    // A primitive has only a signature, so it has no '=' and its body stays unset.
    if (!primitive) {
        if (!expect(TokenKind::equal, "before the function's body"))
            return nullptr;
        made->body = parseExpr();
    }
    made->range = from(keyword.range);
    return made;
}

void Parser::parseImport(std::vector<Decl*>& decls)
{
    const Token keyword = take();
    if (!at(TokenKind::string)) {
        errorHere("the imported file's name as a string");
        return;
    }
    const Token name = take();
    const SourceRange place = from(keyword.range);
    const std::string& importer = _program.getFile(_file).getPath();
    // The path is resolved against the importing file's directory and normalised, so src/main.tig
    // importing "lib/../list.tig" becomes src/list.tig and compares equal in the cycle check.
    const std::string path =
        (std::filesystem::path(importer).parent_path() / std::string(name.text)).lexically_normal().string();
    std::vector<std::string>& chain = _imports.chain;
    // chain holds the paths of the imports being parsed, outermost first, so finding the path
    // there means a cycle; with chain [a.tig, b.tig], importing a.tig reports "import cycle: a.tig
    // -> b.tig -> a.tig".
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
        std::string cycle;
        for (auto file = std::find(chain.begin(), chain.end(), path); file != chain.end(); ++file)
            cycle += *file + " -> ";
        error(place, "import cycle: " + cycle + path);
        // The import's own tokens have already been consumed, so the parser is still in step and
        // the flag that error just set is cleared for later errors.
        _panicking = false;
        return;
    }
    // The limit counts every import in the program, not only those on this chain, and it is
    // reported just once.
    if (_program.getImports().size() >= maxImports) {
        if (!_imports.limitReported)
            error(place, "cannot import " + path + ": more than " + std::to_string(maxImports) + " imports in one program");
        _imports.limitReported = true;
        _panicking = false;
        return;
    }
    std::string reason;
    std::optional<std::string> text = _loader.load(path, reason);
    if (!text) {
        error(place, "cannot import " + path + ": " + reason);
        _panicking = false;
        return;
    }
    auto source = std::make_unique<SourceFile>(path, std::move(*text));
    if (const std::optional<std::size_t> bad = source->findInvalidUtf8()) {
        error(place, "cannot import " + path + ": not UTF-8 text at " + formatLocation({0, source->positionOf(*bad), source->positionOf(*bad)}));
        _panicking = false;
        return;
    }
    // The file and the import are recorded before the file is parsed, so imports nested inside it
    // count toward maxImports.
    const FileId imported = _program.addFile(std::move(source));
    _program.addImport({imported, place});
    chain.push_back(path);
    // The imported file's declarations land directly in the importer's list, where the import
    // stands; popping the chain afterwards lets the same file be imported again elsewhere without
    // being taken for a cycle.
    Parser(_program, imported, _loader, _imports).parseDeclarationFile(decls);
    chain.pop_back();
}

} // namespace tiger
