#pragma once

#include "program.h"

#include <unordered_set>
#include <vector>

namespace tiger {

// Binding and type checking in one walk: resolves every name to its declaration, gives every
// expression its type, and fills in what a back end needs (escapes, nesting, loops of breaks).
// After an error the offending expression gets the invalid type, which matches everything, so
// one mistake gives one message.
class Checker {
public:
    explicit Checker(Program& program);

    void checkMain(FunctionDecl& main);

private:
    struct Undo {
        bool isType;
        Symbol name;
        Decl* previous;
    };

    // ---- scopes: one map per namespace and an undo log, so leaving a scope costs its bindings ----
    std::size_t openScope() const { return _undo.size(); }
    void closeScope(std::size_t mark);
    void bindValue(Decl& decl);
    void bindType(TypeDecl& decl);
    Decl* lookupValue(Symbol name) const;
    TypeDecl* lookupType(Symbol name) const;

    void error(const SourceRange& range, std::string message);
    // Reports "expected X, found Y" unless found fits expected.
    bool expectAssignable(const Type& expected, const Type& found, const SourceRange& place);
    bool expectInt(const Type& found, const SourceRange& place);
    const Type& resolveTypeName(Symbol name, const SourceRange& range);

    // ---- declarations ----
    void checkDecls(NodeList<Decl> decls);
    void checkTypeBatch(std::span<Decl* const> batch);
    const Type& resolveAlias(TypeDecl& decl);
    void completeType(TypeDecl& decl);
    void checkFunctionBatch(std::span<Decl* const> batch);
    void declareFunction(FunctionDecl& function);
    void checkFunctionBody(FunctionDecl& function);
    void checkVarDecl(VarDecl& var);

    // ---- expressions ----
    const Type& check(Expr* expr);
    const Type& checkUntyped(Expr* expr);
    const Type& checkVariable(VariableExpr& expr);
    const Type& checkField(FieldExpr& expr);
    const Type& checkSubscript(SubscriptExpr& expr);
    const Type& checkCall(CallExpr& expr);
    const Type& checkBinary(BinaryExpr& expr);
    const Type& checkRecord(RecordExpr& expr);
    const Type& checkArray(ArrayExpr& expr);
    const Type& checkSequence(SequenceExpr& expr);
    const Type& checkAssign(AssignExpr& expr);
    const Type& checkIf(IfExpr& expr);
    const Type& checkWhile(WhileExpr& expr);
    const Type& checkFor(ForExpr& expr);
    const Type& checkBreak(BreakExpr& expr);
    const Type& checkLet(LetExpr& expr);
    const Type& checkLoopBody(Expr* body, const Expr& loop);

    Program& _program;
    const Type& _int;
    const Type& _string;
    const Type& _nil;
    const Type& _unit;
    const Type& _invalid;
    // What each symbol names right now, by symbol id (null where it names nothing).
    std::vector<Decl*> _values;
    std::vector<TypeDecl*> _types;
    std::vector<Undo> _undo;
    std::unordered_set<const TypeDecl*> _resolving;
    FunctionDecl* _function = nullptr;
    const Expr* _loop = nullptr; // the innermost loop of the current function
};

} // namespace tiger
