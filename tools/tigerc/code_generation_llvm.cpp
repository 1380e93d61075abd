/*
 * Connects the driver's code-generation options to the LLVM generator. It copies target, level,
 * runtime flag and part count into the generator's own options, prints the IR, and turns a
 * CodeGenerationError into an error line on err and exit status 2.
 */
#include "code_generation.h"

#include "llvm/code_generator.h"

#include <ostream>

int printLlvmIr(const tiger::Program& program, const CodeGenerationOptions& options, std::ostream& out,
                std::ostream& err)
{
    tiger_llvm::CodeGenerationOptions generation;
    generation.target = options.target == CodeTarget::native ? tiger_llvm::Target::native : tiger_llvm::Target::i386;
    generation.optimisationLevel = options.optimisationLevel;
    generation.includeRuntime = options.withRuntime;
    generation.parts = options.parts;
    generation.keepUntilExit = true;
    try {
        tiger_llvm::printIr(program, generation, out);
    } catch (const tiger_llvm::CodeGenerationError& error) {
        err << "quillon-tigerc: error: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
