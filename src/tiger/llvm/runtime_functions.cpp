/*
 * Declares the runtime's C entry points in an LLVM module when they are first needed, and maps the
 * language's library function names to them. signatureOf gives each RuntimeFunction its C symbol
 * and a shape for its result and for each parameter, and typeOf turns a shape into an LLVM type
 * for the given module. get builds a declaration only when the module has no function of that
 * symbol yet, so repeated requests return the same declaration. findLibraryFunction and takesPlace
 * let a caller find which runtime function a call names and whether the call's place must be
 * passed as an extra last argument.
 */
#include "runtime_functions.h"

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Module.h>

#include <array>
#include <utility>

namespace runtime_functions {

namespace {

// The C types of the runtime's parameters and results: byte is a pointer (char* or void*), integer
// is int32_t, size is size_t and nothing is void.
enum class Shape { byte, integer, size, nothing };

// Only the first parameterCount entries of parameters count; the rest are value-initialised and
// never read by get.
struct Signature {
    const char* symbol;
    Shape result;
    std::array<Shape, 4> parameters;
    int parameterCount;
};

// Each entry has to match the C definition in the runtime in order and width, or calls pass the
// wrong registers; e.g. tiger_substring(const char*, int32_t, int32_t, int32_t) is byte with byte,
// integer, integer, integer, the last integer being the place.
Signature signatureOf(RuntimeFunction function)
{
    using enum Shape;
    switch (function) {
    // size_t is as wide as a pointer, so the size shape follows the target: 32 bits for i386 and
    // 64 bits on an x86-64 host.
    case RuntimeFunction::alloc: return {"tiger_alloc", byte, {size}, 1};
    case RuntimeFunction::newIntArray: return {"tiger_new_int_array", byte, {integer, integer, integer}, 3};
    case RuntimeFunction::newPointerArray: return {"tiger_new_pointer_array", byte, {integer, byte, integer}, 3};
    case RuntimeFunction::checkIndex: return {"tiger_check_index", nothing, {integer, integer, integer}, 3};
    case RuntimeFunction::checkNil: return {"tiger_check_nil", nothing, {integer, byte}, 2};
    case RuntimeFunction::checkDivision: return {"tiger_check_division", nothing, {integer, integer}, 2};
    case RuntimeFunction::stringEqual: return {"tiger_string_equal", integer, {byte, byte}, 2};
    case RuntimeFunction::stringCompare: return {"tiger_string_compare", integer, {byte, byte}, 2};
    case RuntimeFunction::print: return {"tiger_print", nothing, {byte}, 1};
    case RuntimeFunction::printErr: return {"tiger_print_err", nothing, {byte}, 1};
    case RuntimeFunction::printInt: return {"tiger_print_int", nothing, {integer}, 1};
    case RuntimeFunction::flush: return {"tiger_flush", nothing, {}, 0};
    case RuntimeFunction::getchar: return {"tiger_getchar", byte, {}, 0};
    case RuntimeFunction::ord: return {"tiger_ord", integer, {byte}, 1};
    case RuntimeFunction::chr: return {"tiger_chr", byte, {integer, integer}, 2};
    case RuntimeFunction::size: return {"tiger_size", integer, {byte}, 1};
    case RuntimeFunction::substring: return {"tiger_substring", byte, {byte, integer, integer, integer}, 4};
    case RuntimeFunction::concat: return {"tiger_concat", byte, {byte, byte}, 2};
    case RuntimeFunction::logicalNot: return {"tiger_not", integer, {integer}, 1};
    case RuntimeFunction::exit: return {"tiger_exit", nothing, {integer}, 1};
    }
    return {};
}

// The size shape depends on the module's data layout, so the layout has to be set on the module
// before the first declaration that uses it.
llvm::Type* typeOf(Shape shape, llvm::Module& module)
{
    llvm::LLVMContext& context = module.getContext();
    switch (shape) {
    case Shape::byte:
        return llvm::Type::getInt8PtrTy(context);
    case Shape::integer:
        return llvm::Type::getInt32Ty(context);
    case Shape::size:
        return module.getDataLayout().getIntPtrType(context);
    case Shape::nothing:
        break;
    }
    return llvm::Type::getVoidTy(context);
}

} // namespace

llvm::Function* get(llvm::Module& module, RuntimeFunction function)
{
    const Signature signature = signatureOf(function);
    // Reusing an existing declaration keeps each symbol declared once per module, however many
    // calls in the generated code ask for it.
    if (llvm::Function* declared = module.getFunction(signature.symbol))
        return declared;
    std::vector<llvm::Type*> parameters;
    for (int i = 0; i < signature.parameterCount; ++i)
        parameters.push_back(typeOf(signature.parameters[i], module));
    auto* type = llvm::FunctionType::get(typeOf(signature.result, module), parameters, false);
    auto* declared = llvm::Function::Create(type, llvm::Function::ExternalLinkage, signature.symbol, module);
    // The runtime is C and never throws, so calls need no unwind edges; only exit returns on no
    // path at all, while the checks return whenever their check passes and so cannot be NoReturn.
    declared->addFnAttr(llvm::Attribute::NoUnwind);
    if (function == RuntimeFunction::exit)
        declared->addFnAttr(llvm::Attribute::NoReturn);
    return declared;
}

std::optional<RuntimeFunction> findLibraryFunction(std::string_view name)
{
    // printi is a second spelling of print_int; the thirteen entries are searched in order, and
    // the first match wins.
    static constexpr std::pair<std::string_view, RuntimeFunction> library[] = {
        {"print", RuntimeFunction::print},       {"print_err", RuntimeFunction::printErr},
        {"print_int", RuntimeFunction::printInt}, {"printi", RuntimeFunction::printInt},
        {"flush", RuntimeFunction::flush},       {"getchar", RuntimeFunction::getchar},
        {"ord", RuntimeFunction::ord},           {"chr", RuntimeFunction::chr},
        {"size", RuntimeFunction::size},         {"substring", RuntimeFunction::substring},
        {"concat", RuntimeFunction::concat},     {"not", RuntimeFunction::logicalNot},
        {"exit", RuntimeFunction::exit},
    };
    for (const auto& [spelling, function] : library) {
        if (spelling == name)
            return function;
    }
    return std::nullopt;
}

bool takesPlace(RuntimeFunction function)
{
    // Among the library functions, only chr and substring raise runtime errors of their own, so
    // only their C signatures end with the int32 place.
    return function == RuntimeFunction::chr || function == RuntimeFunction::substring;
}

} // namespace runtime_functions
