#pragma once

#include <optional>
#include <stdexcept>

namespace tiger_llvm {

enum class Target { i386, native };

struct CodeGenerationOptions {
    Target target = Target::i386; // i386 is what `clang -m32` builds
    std::optional<int> optimisationLevel; // 0, 1 or 2; none: the fastest programs
    bool includeRuntime = false;  // link the runtime in, so that clang needs nothing else
    // How many modules the program's functions are built in, on as many threads, with no pass run.
    // None: a large program at the default level is built in as many parts as the machine has
    // cores, any other in one module.
    std::optional<unsigned> parts;
    // Leave the module to the process's exit, which frees a large one far faster than freeing its
    // values one by one; for a process that ends once the module is printed.
    bool keepUntilExit = false;
};

// A program the code generator cannot turn into a module; the message says why.
class CodeGenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tiger_llvm
