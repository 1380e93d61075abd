#pragma once

#include "frame_layout.h"
#include "runtime_functions.h"
#include "type_mapper.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace llvm {
class Constant;
class ConstantInt;
class Function;
class GlobalValue;
class GlobalVariable;
class Module;
class StructType;
} // namespace llvm

namespace tiger {
class Program;
struct FunctionDecl;
struct SourceRange;
} // namespace tiger

// What the function emitters of one module share: the LLVM function and frame type of every Tiger
// function, the runtime's entry points, and the constants several functions use.
class ModuleSymbols {
public:
    // A large program is split into parts, each its own module; `part` says which one this is, and
    // keeps its private names and its place numbers apart from the other parts'.
    ModuleSymbols(const tiger::Program& program, llvm::Module& module, const FrameLayout& frames, unsigned part);

    llvm::Module& getModule() { return _module; }
    TypeMapper& getTypes() { return _types; }
    const FrameLayout& getFrames() const { return _frames; }

    void addFunction(const tiger::FunctionDecl& function, llvm::Function* emitted) { _functions.emplace(&function, emitted); }
    llvm::Function* getFunction(const tiger::FunctionDecl& function) const { return _functions.at(&function); }
    // The frame of a function: slot 0 the static link, then its escaping variables. Made on first
    // use, so that a function's link parameter can point to its parent's frame before the parent is
    // declared.
    llvm::StructType* getFrameType(const tiger::FunctionDecl& function);
    llvm::Function* getRuntime(RuntimeFunction function) { return runtime_functions::get(_module, function); }

    // A string value with these bytes, shared by every use.
    llvm::Constant* getString(std::string_view bytes);
    // The number runtime errors find a range's start by: the part in its top byte, then the index
    // in the part's table, which definePlaces writes.
    llvm::ConstantInt* getPlace(const tiger::SourceRange& range);
    // Names a definition the runtime refers to, taking the name over from the runtime's own
    // declaration when the runtime is linked in already.
    void nameDefinition(llvm::GlobalValue& definition, const std::string& name);
    std::size_t getPlaceCount() const { return _places.size() / 3; }
    // Defines this part's table of the places getPlace numbered.
    llvm::GlobalVariable* definePlaces();
    // The table definePlaces makes in another part, declared here.
    llvm::GlobalVariable* declarePlaces(unsigned part, std::size_t count);
    // Defines what the runtime reads when it reports an error: every part's table of places, in
    // part order, and the file names.
    void defineErrorTables(const std::vector<llvm::GlobalVariable*>& placeTables);

private:
    const tiger::Program& _program;
    llvm::Module& _module;
    TypeMapper _types;
    const FrameLayout& _frames;
    const unsigned _part;
    const std::string _stringName;
    std::unordered_map<const tiger::FunctionDecl*, llvm::Function*> _functions;
    std::unordered_map<const tiger::FunctionDecl*, llvm::StructType*> _frameTypes;
    std::unordered_map<std::string, llvm::Constant*> _strings;
    // File, line and column of each place, one after the other.
    std::vector<std::int32_t> _places;
};
