/*
 * Creates the declarations every program starts with, allocating each in the program's arena and
 * interning each name in the program's symbol table. The two builtin types come first, then the
 * library functions in the order of the calls below. Each function is also handed to the program's
 * library list, and its parameters point back to it as their owner.
 */
#include "library.h"

#include <initializer_list>
#include <utility>

namespace tiger {

namespace {

// A parameter as the table of functions below lists it: the name to intern and the type it has.
struct Parameter {
    std::string_view name;
    const Type* type;
};

} // namespace

std::vector<Decl*> declareLibrary(Program& program)
{
    Arena& arena = program.getArena();
    SymbolTable& symbols = program.getSymbols();
    std::vector<Decl*> decls;

    // Each builtin type gets a type declaration under the type's own name, bound to that very type
    // object.
    for (const Type* builtin : {&program.getIntType(), &program.getStringType()}) {
        auto* decl = arena.make<TypeDecl>();
        decl->kind = DeclKind::type;
        decl->name = symbols.intern(builtin->name);
        decl->type = builtin;
        decls.push_back(decl);
    }

    const Type* integer = &program.getIntType();
    const Type* string = &program.getStringType();
    const Type* none = &program.getUnitType();
    // Builds one library function. parameterIndex counts from 0 in listing order, so substring's s
    // has index 0, first index 1 and n index 2. The parameters are gathered in a local vector and
    // then passed to arena.copy for the declaration's parameter list.
    auto function = [&](std::string_view name, std::initializer_list<Parameter> parameters, const Type* result) {
        auto* decl = arena.make<FunctionDecl>();
        decl->kind = DeclKind::function;
        decl->origin = FunctionOrigin::library;
        decl->name = symbols.intern(name);
        decl->result = result;
        std::vector<VarDecl*> made;
        for (const Parameter& parameter : parameters) {
            auto* var = arena.make<VarDecl>();
            var->kind = DeclKind::variable;
            var->role = VarRole::parameter;
            var->name = symbols.intern(parameter.name);
            var->type = parameter.type;
            var->owner = decl;
            var->parameterIndex = static_cast<int>(made.size());
            made.push_back(var);
        }
        decl->parameters = arena.copy<VarDecl*>(made);
        program.addLibraryFunction(decl);
        decls.push_back(decl);
    };
    function("print", {{"s", string}}, none);
    function("print_err", {{"s", string}}, none);
    function("print_int", {{"i", integer}}, none);
    function("printi", {{"i", integer}}, none);
    function("flush", {}, none);
    function("getchar", {}, string);
    function("ord", {{"s", string}}, integer);
    function("chr", {{"i", integer}}, string);
    function("size", {{"s", string}}, integer);
    function("substring", {{"s", string}, {"first", integer}, {"n", integer}}, string);
    function("concat", {{"s1", string}, {"s2", string}}, string);
    function("not", {{"i", integer}}, integer);
    function("exit", {{"i", integer}}, none);
    return decls;
}

} // namespace tiger
