#pragma once

// The checked syntax tree of a Tiger program.
//
// How a back end walks it. Start at Program::getMain(), a FunctionDecl of origin `main` whose body
// is the program's expression (its value is discarded). Program::getFunctions() lists every
// function of origin `program` or `primitive` once, in source order, so all of them can be declared
// before any body is generated (batches of functions call each other). Then generate each body by
// switching on Expr::kind and casting with as<T>():
//   - every Expr has its type (Expr::type, aliases already resolved; unit for no value);
//   - VariableExpr::decl is the VarDecl it reads (a `let` variable, a parameter or a `for`
//     variable); VarDecl::owner is the function whose frame holds it, and VarDecl::escapes says
//     whether a function nested in the owner uses it (then it must live where the nested function
//     can reach it: static link or closure record);
//   - FunctionDecl::level counts nesting (main 0, its functions 1, …) and FunctionDecl::parent is
//     the enclosing function, so a use from level n of a variable owned at level m walks n - m
//     static links;
//   - CallExpr::function is the called declaration: origin `program` (a user function, needs a
//     static link to its parent's frame), `primitive` (an external C function by its own name),
//     or `library` (print, concat, …: a runtime function);
//   - BreakExpr::loop is the WhileExpr or ForExpr it leaves; ForExpr::variable is the loop's
//     read-only variable, and the upper bound is evaluated once;
//   - FieldExpr::fieldIndex and RecordExpr's field order follow RecordType::fields;
//   - `&` and `|` are BinaryExpr with logicalAnd / logicalOr and must short-circuit; `=` and `<>`
//     compare strings by content and records and arrays by identity (nil is a null reference);
//   - imported declarations are spliced into the `let` that imports them; their ranges name their
//     own file.
// Nodes live in the Program's arena and are never freed one by one; a back end only reads them.

#include "source_range.h"
#include "symbol.h"

#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>

namespace tiger {

struct Type;
struct RecordType;
struct ArrayType;
struct Expr;
struct Decl;
struct VarDecl;
struct FunctionDecl;
struct TypeDecl;

template <typename T>
using NodeList = std::span<T* const>;

// ---- expressions ----

enum class ExprKind {
    nil,
    integer,
    string,
    variable,  // a name read or assigned
    field,     // record.field
    subscript, // array[index]
    call,
    binary,
    negate,
    record,    // type {field = value, …}
    array,     // type [size] of init
    sequence,  // (a; b; c), and () which has type unit
    assign,
    conditional,
    whileLoop,
    forLoop,
    breakLoop,
    let,
};

struct Expr {
    ExprKind kind;
    SourceRange range;
    // Set by checking; the unit type for expressions that produce no value.
    const Type* type = nullptr;

    template <typename T>
    const T& as() const
    {
        assert(kind == T::kindValue);
        return static_cast<const T&>(*this);
    }
    template <typename T>
    T& as()
    {
        assert(kind == T::kindValue);
        return static_cast<T&>(*this);
    }
};

template <ExprKind K>
struct ExprOf : Expr {
    static constexpr ExprKind kindValue = K;
};

struct NilExpr : ExprOf<ExprKind::nil> {};

struct IntegerExpr : ExprOf<ExprKind::integer> {
    std::int32_t value = 0;
};

struct StringExpr : ExprOf<ExprKind::string> {
    // The bytes after escapes are decoded (may contain NUL).
    std::string_view value;
};

struct VariableExpr : ExprOf<ExprKind::variable> {
    Symbol name;
    const VarDecl* decl = nullptr;
};

struct FieldExpr : ExprOf<ExprKind::field> {
    Expr* record = nullptr;
    Symbol field;
    SourceRange fieldRange;
    int fieldIndex = -1;
};

struct SubscriptExpr : ExprOf<ExprKind::subscript> {
    Expr* array = nullptr;
    Expr* index = nullptr;
};

struct CallExpr : ExprOf<ExprKind::call> {
    Symbol callee;
    SourceRange calleeRange;
    NodeList<Expr> arguments;
    const FunctionDecl* function = nullptr;
};

enum class BinaryOperator {
    plus,
    minus,
    times,
    divide,
    equal,
    notEqual,
    less,
    lessEqual,
    greater,
    greaterEqual,
    logicalAnd,
    logicalOr,
};

struct BinaryExpr : ExprOf<ExprKind::binary> {
    BinaryOperator op = BinaryOperator::plus;
    Expr* left = nullptr;
    Expr* right = nullptr;
};

struct NegateExpr : ExprOf<ExprKind::negate> {
    Expr* operand = nullptr;
};

struct FieldInit {
    Symbol name;
    SourceRange nameRange;
    Expr* value = nullptr;
};

struct RecordExpr : ExprOf<ExprKind::record> {
    Symbol typeName;
    SourceRange typeNameRange;
    // In the record type's field order once the program is accepted.
    std::span<const FieldInit> fields;
    const RecordType* recordType = nullptr;
};

struct ArrayExpr : ExprOf<ExprKind::array> {
    Symbol typeName;
    SourceRange typeNameRange;
    Expr* size = nullptr;
    Expr* init = nullptr;
    const ArrayType* arrayType = nullptr;
};

struct SequenceExpr : ExprOf<ExprKind::sequence> {
    // Empty for `()`; the value is the last expression's.
    NodeList<Expr> exprs;
};

struct AssignExpr : ExprOf<ExprKind::assign> {
    // A VariableExpr, FieldExpr or SubscriptExpr.
    Expr* target = nullptr;
    Expr* value = nullptr;
};

struct IfExpr : ExprOf<ExprKind::conditional> {
    Expr* condition = nullptr;
    Expr* thenBranch = nullptr;
    Expr* elseBranch = nullptr; // null for if-then
};

struct WhileExpr : ExprOf<ExprKind::whileLoop> {
    Expr* condition = nullptr;
    Expr* body = nullptr;
};

struct ForExpr : ExprOf<ExprKind::forLoop> {
    VarDecl* variable = nullptr;
    Expr* low = nullptr;
    Expr* high = nullptr;
    Expr* body = nullptr;
};

struct BreakExpr : ExprOf<ExprKind::breakLoop> {
    const Expr* loop = nullptr; // the WhileExpr or ForExpr it leaves
};

struct LetExpr : ExprOf<ExprKind::let> {
    NodeList<Decl> decls;
    SequenceExpr* body = nullptr;
};

// ---- declarations ----

enum class DeclKind { type, variable, function };

struct Decl {
    DeclKind kind;
    SourceRange range;
    Symbol name;
    SourceRange nameRange;

    template <typename T>
    const T& as() const
    {
        assert(kind == T::kindValue);
        return static_cast<const T&>(*this);
    }
    template <typename T>
    T& as()
    {
        assert(kind == T::kindValue);
        return static_cast<T&>(*this);
    }
};

// The right-hand side of a type declaration as written.
enum class TypeExprKind { name, record, array };

struct TypeField {
    Symbol name;
    SourceRange nameRange;
    Symbol typeName;
    SourceRange typeNameRange;
};

struct TypeExpr {
    TypeExprKind kind = TypeExprKind::name;
    SourceRange range;
    // name: the aliased type; array: the element type.
    Symbol typeName;
    SourceRange typeNameRange;
    std::span<const TypeField> fields; // record only
};

struct TypeDecl : Decl {
    static constexpr DeclKind kindValue = DeclKind::type;
    TypeExpr definition;
    const Type* type = nullptr;
};

enum class VarRole { variable, parameter, loopVariable };

struct VarDecl : Decl {
    static constexpr DeclKind kindValue = DeclKind::variable;
    VarRole role = VarRole::variable;
    Symbol typeName; // empty when the type is inferred
    SourceRange typeNameRange;
    Expr* init = nullptr; // variables only; a loop variable's start is ForExpr::low
    const Type* type = nullptr;
    const FunctionDecl* owner = nullptr; // the function whose frame holds it
    bool escapes = false;                // used by a function nested in owner
    int parameterIndex = -1;
};

enum class FunctionOrigin { main, program, primitive, library };

struct FunctionDecl : Decl {
    static constexpr DeclKind kindValue = DeclKind::function;
    FunctionOrigin origin = FunctionOrigin::program;
    NodeList<VarDecl> parameters;
    Symbol resultTypeName; // empty for a procedure
    SourceRange resultTypeNameRange;
    Expr* body = nullptr; // null for primitives and library functions
    const Type* result = nullptr; // unit for procedures
    int level = 0;
    const FunctionDecl* parent = nullptr; // the enclosing function; null for main and library
};

} // namespace tiger
