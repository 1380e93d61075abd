#pragma once

#include "frame_layout.h"
#include "runtime_functions.h"
#include "type_mapper.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace llvm {
class Constant;
class Function;
class Module;
class StructType;
} // namespace llvm

namespace tiger {
class Program;
struct FunctionDecl;
struct SourceRange;
} // namespace tiger

// Builds the module of a checked program: one LLVM function per Tiger function (the program's own
// expression becomes `tiger_main`, which the runtime's `main` calls), with the constants and
// runtime declarations they share.
class ModuleEmitter {
public:
    ModuleEmitter(const tiger::Program& program, llvm::Module& module, std::string targetCpu);

    void emit();

    // ---- for the function emitters ----
    llvm::Module& getModule() { return _module; }
    TypeMapper& getTypes() { return _types; }
    const FrameLayout& getFrames() const { return _frames; }
    llvm::Function* getFunction(const tiger::FunctionDecl& function) const { return _functions.at(&function); }
    llvm::StructType* getFrameType(const tiger::FunctionDecl& function) const { return _frameTypes.at(&function); }
    llvm::Function* getRuntime(RuntimeFunction function) { return runtime_functions::get(_module, function); }
    // A string value with these bytes, shared by every use.
    llvm::Constant* getString(std::string_view bytes);
    // The NUL-terminated text "FILE:LINE.COLUMN" of a range's start, which runtime errors print.
    llvm::Constant* getPlace(const tiger::SourceRange& range);

private:
    void declare(const tiger::FunctionDecl& function);
    void declarePrimitive(const tiger::FunctionDecl& function);

    const tiger::Program& _program;
    llvm::Module& _module;
    std::string _targetCpu;
    TypeMapper _types;
    FrameLayout _frames;
    std::unordered_map<const tiger::FunctionDecl*, llvm::Function*> _functions;
    std::unordered_map<const tiger::FunctionDecl*, llvm::StructType*> _frameTypes;
    std::unordered_map<std::string, llvm::Constant*> _strings;
    std::unordered_map<std::string, llvm::Constant*> _places;
};
