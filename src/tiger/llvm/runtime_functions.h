#pragma once

#include <optional>
#include <string_view>

namespace llvm {
class Function;
class Module;
} // namespace llvm

// The runtime's entry points the generated code calls, declared on first use with the C types of
// runtime/tiger_runtime.c.
enum class RuntimeFunction {
    alloc,
    newIntArray,
    newPointerArray,
    checkIndex,
    checkNil,
    checkDivision,
    stringEqual,
    stringCompare,
    print,
    printErr,
    printInt,
    flush,
    getchar,
    ord,
    chr,
    size,
    substring,
    concat,
    logicalNot,
    exit,
};

namespace runtime_functions {

llvm::Function* get(llvm::Module& module, RuntimeFunction function);

// The runtime function behind a library function of the language; nothing for another name.
std::optional<RuntimeFunction> findLibraryFunction(std::string_view name);

// Whether the runtime function takes the place of its call as its last argument, for its errors.
bool takesPlace(RuntimeFunction function);

} // namespace runtime_functions
