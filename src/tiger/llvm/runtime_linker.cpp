/*
 * Links the runtime, which is embedded in the compiler as bitcode for each target, into a
 * generated module and then narrows what that module exports. link parses the chosen bitcode in
 * the module's own context, gives it the module's triple and data layout and merges it in.
 * hideAllButMain is meant to run after link, once the runtime's definitions are part of the
 * module.
 */
#include "runtime_linker.h"

#include <llvm/Bitcode/BitcodeReader.h>
#include <llvm/IR/Module.h>
#include <llvm/Linker/Linker.h>
#include <llvm/Support/Error.h>
#include <llvm/Support/MemoryBuffer.h>

#include <cstddef>

namespace embedded_runtime {
// Bitcode bytes and their lengths, defined outside this file: one runtime build for the 32-bit
// target and one for the host.
extern const unsigned char i386Bitcode[];
extern const std::size_t i386BitcodeSize;
extern const unsigned char nativeBitcode[];
extern const std::size_t nativeBitcodeSize;
} // namespace embedded_runtime

namespace runtime_linker {

namespace {

llvm::StringRef bitcodeOf(tiger_llvm::Target target)
{
    if (target == tiger_llvm::Target::i386)
        return {reinterpret_cast<const char*>(embedded_runtime::i386Bitcode), embedded_runtime::i386BitcodeSize};
    return {reinterpret_cast<const char*>(embedded_runtime::nativeBitcode), embedded_runtime::nativeBitcodeSize};
}

} // namespace

void link(llvm::Module& module, tiger_llvm::Target target)
{
    // The buffer only views the embedded bytes, with no copy and no terminating NUL required (the
    // last argument), so those bytes must outlive the parse.
    auto buffer = llvm::MemoryBuffer::getMemBuffer(bitcodeOf(target), "tiger_runtime", false);
    llvm::Expected<std::unique_ptr<llvm::Module>> runtime = llvm::parseBitcodeFile(*buffer, module.getContext());
    if (!runtime)
        throw tiger_llvm::CodeGenerationError("cannot read the embedded runtime: " + llvm::toString(runtime.takeError()));
    // The runtime was compiled by the same clang for the same target; its identity is the module's.
    (*runtime)->setTargetTriple(module.getTargetTriple());
    (*runtime)->setDataLayout(module.getDataLayout());
    // linkModules returns true on failure, and it takes ownership of the runtime module either
    // way.
    if (llvm::Linker::linkModules(module, std::move(*runtime)))
        throw tiger_llvm::CodeGenerationError("cannot link the runtime into the program");
}

void hideAllButMain(llvm::Module& module)
{
    // Declarations such as malloc or fflush stay external, because internal linkage is valid only
    // on definitions.
    for (llvm::GlobalObject& object : module.global_objects()) {
        if (!object.isDeclaration() && object.getName() != "main")
            object.setLinkage(llvm::GlobalValue::InternalLinkage);
    }
}

} // namespace runtime_linker
