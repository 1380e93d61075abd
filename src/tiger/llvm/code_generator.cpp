/*
 * Chooses how a program's IR is printed. When program_split counts a number of parts, the parts
 * printer builds and prints them. When it counts zero, one module is emitted, verified, optimised
 * and printed whole. Both ways share one target machine and one FrameLayout computed for the whole
 * program.
 */
#include "code_generator.h"

#include "frame_layout.h"
#include "module_emitter.h"
#include "module_in_context.h"
#include "optimiser.h"
#include "parts_printer.h"
#include "program.h"
#include "program_split.h"
#include "runtime_linker.h"
#include "target_machine.h"

#include <llvm/IR/Module.h>
#include <llvm/Support/raw_os_ostream.h>
#include <llvm/Target/TargetMachine.h>

namespace tiger_llvm {

namespace {

void printWhole(const tiger::Program& program, const FrameLayout& frames, const CodeGenerationOptions& options,
                llvm::TargetMachine& machine, std::ostream& out)
{
    const target_machine::ModuleTarget target = target_machine::describe(machine);
    ModuleInContext whole(program.getFile(0).getPath(), target);
    llvm::Module& module = *whole.module;
    // Linked into a module still empty, the runtime costs the same whatever the program's size.
    if (options.includeRuntime)
        runtime_linker::link(module, options.target);
    // Emission comes after linking and before hiding, so hideAllButMain sees both the runtime's
    // functions and the program's, and the emitter works as part 0.
    ModuleEmitter(program, module, frames, target.cpu, 0).emit();
    if (options.includeRuntime)
        runtime_linker::hideAllButMain(module);
    // Once, before the optimiser: its passes keep a valid module valid.
    whole.verify();
    // Optimisation at the requested level, or the default when none is given, runs on the verified
    // module.
    optimiser::optimise(module, machine, options.optimisationLevel);

    llvm::raw_os_ostream printed(out);
    module.print(printed, nullptr);
    // Only when the option asks for it, since printing is the module's last use here.
    if (options.keepUntilExit)
        whole.keepUntilExit();
}

} // namespace

void printIr(const tiger::Program& program, const CodeGenerationOptions& options, std::ostream& out)
{
    const std::unique_ptr<llvm::TargetMachine> machine = target_machine::create(options.target);
    const FrameLayout frames(program);
    // A count of zero means one whole module; any other count goes to the parts printer, which
    // gets the target's description instead of the machine.
    if (const unsigned parts = program_split::countParts(program, options))
        parts_printer::print(program, frames, options, target_machine::describe(*machine), parts, out);
    else
        printWhole(program, frames, options, *machine, out);
}

} // namespace tiger_llvm
