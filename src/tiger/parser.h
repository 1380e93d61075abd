#pragma once

#include "file_loader.h"
#include "lexer.h"
#include "program.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace tiger {

// Recursive descent over one file. Syntax errors are reported once each: after one, the parser
// stops reporting until it has skipped to a token where parsing can sensibly resume (a `;`, a
// declaration keyword, a closing bracket or `end`), and broken parts of the tree become
// placeholders whose type is already invalid so checking stays quiet about them.
class Parser {
public:
    // What the parsers of one program share about imports.
    struct Imports {
        std::vector<std::string> chain; // the files being read right now, the main file first
        bool limitReported = false;
    };

    Parser(Program& program, FileId file, FileLoader& loader, Imports& imports);

    // A main file: one expression.
    Expr* parseProgram();
    // An imported file: declarations only, appended to decls.
    void parseDeclarationFile(std::vector<Decl*>& decls);

private:
    // ---- tokens ----
    bool at(TokenKind kind) const { return _token.kind == kind; }
    bool atAny(std::initializer_list<TokenKind> kinds) const;
    void lex();
    // The token just passed; it stays valid until the next take.
    const Token& take();
    bool accept(TokenKind kind);
    bool expect(TokenKind kind, std::string_view context = {});
    // `expected ')' to close the '(' at 1.5`
    bool expectClosing(TokenKind kind, const Token& opener);
    void error(const SourceRange& range, std::string message);
    void errorHere(std::string_view expected);
    // Skips to one of stops at bracket depth 0 (or a closer that would leave this level).
    void skipTo(std::initializer_list<TokenKind> stops);
    SourceRange from(const SourceRange& first) const { return {_file, first.begin, _previous.range.end}; }

    template <typename T>
    T* node(const SourceRange& range);
    Expr* invalidExpr(const SourceRange& range);
    NodeList<Expr> keepExprs(std::size_t mark);

    // ---- expressions ----
    Expr* parseExpr();
    Expr* parseOr();
    Expr* parseAnd();
    Expr* parseComparison();
    Expr* parseAdditive();
    Expr* parseMultiplicative();
    Expr* parseUnary();
    Expr* parsePrimary();
    Expr* parseParenthesised();
    Expr* parseNamed();
    Expr* parseLvalueRest(Expr* base);
    Expr* parseCall(const Token& name);
    Expr* parseRecord(const Token& name);
    Expr* parseIf();
    Expr* parseWhile();
    Expr* parseFor();
    Expr* parseLet();
    // Expressions separated by `;` up to (not including) closer.
    NodeList<Expr> parseSequence(TokenKind closer);
    Expr* binary(BinaryOperator op, Expr* left, Expr* right);

    // ---- declarations ----
    bool atDeclaration() const;
    void parseDeclarations(std::vector<Decl*>& decls);
    Decl* parseTypeDecl();
    TypeExpr parseTypeExpr();
    std::span<const TypeField> parseTypeFields(TokenKind closer);
    Decl* parseVarDecl();
    Decl* parseFunctionDecl(bool primitive);
    void parseImport(std::vector<Decl*>& decls);
    bool parseName(Symbol& name, SourceRange& range, std::string_view context);

    // Counts the levels a construct adds while it is being parsed and gives them back at its end.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : _parser(parser) {}
        ~Nesting() { _parser._nesting -= _added; }
        void deepen() const
        {
            ++_parser._nesting;
            ++_added;
        }

    private:
        Parser& _parser;
        mutable int _added = 0;
    };

    Program& _program;
    FileId _file;
    FileLoader& _loader;
    Imports& _imports;
    Lexer _lexer;
    Token _token;
    Token _previous;
    bool _panicking = false;
    int _nesting = 0;
    std::vector<Expr*> _exprScratch; // shared by nested lists: each keeps the tail it pushed
};

} // namespace tiger
