#pragma once

#include "module_in_context.h"
#include "target_machine.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace llvm {
class Function;
class StructType;
} // namespace llvm

namespace tiger {
class Program;
struct FunctionDecl;
} // namespace tiger

class FrameLayout;

// Some of a large program's functions, built into a module in a context of their own so that the
// parts are built on several threads at once: emitted, verified, and what the part defines
// written as LLVM assembly. Every part declares every function, so calls between parts resolve
// once their texts are put together.
class ProgramPart {
public:
    ProgramPart(const tiger::Program& program, const FrameLayout& frames, target_machine::ModuleTarget target,
                unsigned index, bool withMain, std::span<const tiger::FunctionDecl* const> functions);
    ProgramPart(const ProgramPart&) = delete;
    ProgramPart& operator=(const ProgramPart&) = delete;

    // Touches nothing shared but the program, which it only reads. Throws CodeGenerationError.
    void build();

    unsigned getIndex() const { return _index; }
    std::size_t getPlaceCount() const { return _placeCount; }
    // The functions and constants the part defines.
    const std::string& getDefinitions() const { return _definitions; }
    const std::vector<std::string>& getDefinedNames() const { return _definedNames; }
    // The named struct types the part uses; each part has its own, named alike.
    const std::vector<llvm::StructType*>& getStructTypes() const { return _structTypes; }
    // The functions the part calls but does not define.
    const std::vector<const llvm::Function*>& getDeclarations() const { return _declarations; }

    // For a process that ends once the program is printed: exit frees the module far faster.
    void keepUntilExit();

private:
    const tiger::Program& _program;
    const FrameLayout& _frames;
    const target_machine::ModuleTarget _target;
    const unsigned _index;
    const bool _withMain;
    const std::span<const tiger::FunctionDecl* const> _functions;
    ModuleInContext _built;
    std::size_t _placeCount = 0;
    std::string _definitions;
    std::vector<std::string> _definedNames;
    std::vector<llvm::StructType*> _structTypes;
    std::vector<const llvm::Function*> _declarations;
};
