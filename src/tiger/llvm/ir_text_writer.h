#pragma once

#include <string>

namespace llvm {
class Function;
class GlobalVariable;
class StructType;
} // namespace llvm

// Writes what the emitters make - the program's functions, its struct types and constant globals -
// as LLVM assembly with typed pointers, far faster than LLVM's printer, for modules no pass has
// changed. Each call stands alone: attributes are written in place rather than as numbered groups,
// so the pieces of one module can be written on several threads, each for its own module and
// context. The writer only reads the IR; it makes no types, constants or names.
//
// Each call appends to out and throws tiger_llvm::CodeGenerationError naming what it cannot write,
// with out as it was before the call.
namespace ir_text_writer {

// A definition or a declaration, ending with a newline.
void appendFunction(const llvm::Function& function, std::string& out);
// A global variable's definition or declaration, ending with a newline.
void appendGlobal(const llvm::GlobalVariable& global, std::string& out);
// "%name = type { ... }\n", or "%name = type opaque\n".
void appendStructDefinition(const llvm::StructType& type, std::string& out);

} // namespace ir_text_writer
