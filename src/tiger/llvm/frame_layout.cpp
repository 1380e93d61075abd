/*
 * Assigns frame slots to escaping variables, the ones whose escapes flag is set. The constructor
 * walks the program's main and then every listed function: first its parameters, then the for-loop
 * and let variables of its body in source order. Each escaping variable is appended to its owner's
 * list and gets that list's new length as its slot, so slots start at 1 and slot 0 stays free for
 * the static link. Lookups afterwards only read the two maps.
 */
#include "frame_layout.h"

#include "program.h"
#include "syntax_tree.h"

namespace {

// Visits every variable declared in one function's body; nested functions are visited on their own.
template <typename Visit>
void visitDeclaredVariables(const tiger::Expr* expr, const Visit& visit)
{
    // An absent subexpression, such as the else of an if without one, ends that part of the walk.
    if (!expr)
        return;
    using tiger::ExprKind;
    const auto walk = [&](const tiger::Expr* child) { visitDeclaredVariables(child, visit); };
    // Leaves that declare nothing return at once. Every other kind walks its children in
    // evaluation order.
    switch (expr->kind) {
    case ExprKind::nil:
    case ExprKind::integer:
    case ExprKind::string:
    case ExprKind::variable:
    case ExprKind::breakLoop:
        return;
    case ExprKind::field:
        return walk(expr->as<tiger::FieldExpr>().record);
    case ExprKind::subscript:
        walk(expr->as<tiger::SubscriptExpr>().array);
        return walk(expr->as<tiger::SubscriptExpr>().index);
    case ExprKind::call:
        for (const tiger::Expr* argument : expr->as<tiger::CallExpr>().arguments)
            walk(argument);
        return;
    case ExprKind::binary:
        walk(expr->as<tiger::BinaryExpr>().left);
        return walk(expr->as<tiger::BinaryExpr>().right);
    case ExprKind::negate:
        return walk(expr->as<tiger::NegateExpr>().operand);
    case ExprKind::record:
        for (const tiger::FieldInit& field : expr->as<tiger::RecordExpr>().fields)
            walk(field.value);
        return;
    case ExprKind::array:
        walk(expr->as<tiger::ArrayExpr>().size);
        return walk(expr->as<tiger::ArrayExpr>().init);
    case ExprKind::sequence:
        for (const tiger::Expr* item : expr->as<tiger::SequenceExpr>().exprs)
            walk(item);
        return;
    case ExprKind::assign:
        walk(expr->as<tiger::AssignExpr>().target);
        return walk(expr->as<tiger::AssignExpr>().value);
    case ExprKind::conditional: {
        const auto& conditional = expr->as<tiger::IfExpr>();
        walk(conditional.condition);
        walk(conditional.thenBranch);
        return walk(conditional.elseBranch);
    }
    case ExprKind::whileLoop:
        walk(expr->as<tiger::WhileExpr>().condition);
        return walk(expr->as<tiger::WhileExpr>().body);
    case ExprKind::forLoop: {
        const auto& loop = expr->as<tiger::ForExpr>();
        // A for loop declares its own variable, so the variable is visited before the bounds and
        // the body.
        visit(*loop.variable);
        walk(loop.low);
        walk(loop.high);
        return walk(loop.body);
    }
    case ExprKind::let: {
        const auto& let = expr->as<tiger::LetExpr>();
        // Only variable declarations matter here. Types hold no variables, and a function
        // declaration's body is walked when that function is visited on its own. Each variable is
        // visited before its initialiser, which may itself contain a let or a for.
        for (const tiger::Decl* decl : let.decls) {
            if (decl->kind == tiger::DeclKind::variable) {
                visit(decl->as<tiger::VarDecl>());
                walk(decl->as<tiger::VarDecl>().init);
            }
        }
        return walk(let.body);
    }
    }
}

} // namespace

FrameLayout::FrameLayout(const tiger::Program& program)
{
    // Variables without the escapes flag get no slot; the function emitter keeps them as local
    // values.
    const auto addIfEscaping = [this](const tiger::VarDecl& variable) {
        if (variable.escapes)
            add(variable);
    };
    const auto visitFunction = [&](const tiger::FunctionDecl& function) {
        for (const tiger::VarDecl* parameter : function.parameters)
            addIfEscaping(*parameter);
        visitDeclaredVariables(function.body, addIfEscaping);
    };
    // main is visited first, then each function in the program's list. The lists are keyed by each
    // variable's owner, not by the function being visited.
    visitFunction(program.getMain());
    for (const tiger::FunctionDecl* function : program.getFunctions())
        visitFunction(*function);
}

const std::vector<const tiger::VarDecl*>& FrameLayout::getEscapingVariables(const tiger::FunctionDecl& function) const
{
    // Every function without escaping variables gets this one empty list. Being static, it
    // outlives every call, so the returned reference stays valid.
    static const std::vector<const tiger::VarDecl*> none;
    auto found = _escaping.find(&function);
    return found == _escaping.end() ? none : found->second;
}

void FrameLayout::add(const tiger::VarDecl& variable)
{
    // Example: a function whose escaping parameter a and let variable b are added in that order
    // gets the list [a, b], with a in slot 1 and b in slot 2.
    std::vector<const tiger::VarDecl*>& variables = _escaping[variable.owner];
    variables.push_back(&variable);
    _slots.emplace(&variable, static_cast<unsigned>(variables.size()));
}
