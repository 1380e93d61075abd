/*
 * Builds one-line, source-like text for a declaration: a type's definition, a function's signature
 * or a variable's name and type. describeDeclaration picks a helper by declaration kind. For each
 * type name, the helpers prefer the name written in the source and fall back to the resolved type.
 */
#include "signature.h"

#include "types.h"

namespace tiger {

namespace {

std::string typeNameOf(Symbol written, const Type* resolved)
{
    // A written name wins, so an alias keeps the name the programmer used; with no resolved type
    // either, the text shows "?".
    if (!written.isEmpty())
        return std::string(written.getName());
    return resolved ? std::string(resolved->name) : std::string("?");
}

std::string describeType(const TypeDecl& decl)
{
    std::string text = "type " + std::string(decl.name.getName()) + " = ";
    const TypeExpr& definition = decl.definition;
    if (!decl.range.isValid()) // int and string have no definition to show
        return "type " + std::string(decl.name.getName());
    switch (definition.kind) {
    case TypeExprKind::name: return text + std::string(definition.typeName.getName());
    case TypeExprKind::array: return text + "array of " + std::string(definition.typeName.getName());
    case TypeExprKind::record: break;
    }
    // A record lists its fields in declared order, giving for example `type point = {x: int, y:
    // int}`.
    text += "{";
    for (std::size_t index = 0; index < definition.fields.size(); ++index) {
        const TypeField& field = definition.fields[index];
        if (index > 0)
            text += ", ";
        text += std::string(field.name.getName()) + ": " + std::string(field.typeName.getName());
    }
    return text + "}";
}

std::string describeFunction(const FunctionDecl& decl)
{
    std::string text = (decl.origin == FunctionOrigin::primitive ? "primitive " : "") + std::string(decl.name.getName()) + "(";
    for (std::size_t index = 0; index < decl.parameters.size(); ++index) {
        const VarDecl& parameter = *decl.parameters[index];
        if (index > 0)
            text += ", ";
        text += std::string(parameter.name.getName()) + ": " + typeNameOf(parameter.typeName, parameter.type);
    }
    text += ")";
    // Library functions have no written result type, so they count as procedures only when their
    // resolved result is unit. Other functions count as procedures when no result type is written,
    // as in `f(a: int)` against `g(a: int): string`.
    const bool procedure = decl.origin == FunctionOrigin::library ? decl.result && decl.result->kind == TypeKind::unit
                                                                   : decl.resultTypeName.isEmpty();
    if (!procedure)
        text += ": " + typeNameOf(decl.resultTypeName, decl.result);
    return text;
}

} // namespace

std::string describeDeclaration(const Decl& decl)
{
    switch (decl.kind) {
    case DeclKind::type: return describeType(decl.as<TypeDecl>());
    case DeclKind::function: return describeFunction(decl.as<FunctionDecl>());
    case DeclKind::variable: {
        const VarDecl& var = decl.as<VarDecl>();
        return std::string(var.name.getName()) + ": " + typeNameOf(var.typeName, var.type);
    }
    }
    // Reached only when the kind is none of the three handled cases, which yields an empty
    // description.
    return {};
}

} // namespace tiger
