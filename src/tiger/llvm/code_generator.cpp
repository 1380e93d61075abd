#include "code_generator.h"

#include "module_emitter.h"
#include "optimiser.h"
#include "program.h"
#include "runtime_linker.h"
#include "target_machine.h"

#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/raw_os_ostream.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Target/TargetMachine.h>

namespace tiger_llvm {

void printIr(const tiger::Program& program, const CodeGenerationOptions& options, std::ostream& out)
{
    auto context = std::make_unique<llvm::LLVMContext>();
    // Names lengthen the printed module and cost time for every value; clang needs none.
    context->setDiscardValueNames(true);
    const std::unique_ptr<llvm::TargetMachine> machine = target_machine::create(options.target);
    auto module = std::make_unique<llvm::Module>(program.getFile(0).getPath(), *context);
    target_machine::configure(*module, *machine);

    // Linked into a module still empty, the runtime costs the same whatever the program's size.
    if (options.includeRuntime)
        runtime_linker::link(*module, options.target);
    ModuleEmitter(program, *module, machine->getTargetCPU().str()).emit();
    if (options.includeRuntime)
        runtime_linker::hideAllButMain(*module);
    // Once, before the optimiser: its passes keep a valid module valid.
    std::string problems;
    llvm::raw_string_ostream report(problems);
    if (llvm::verifyModule(*module, &report))
        throw CodeGenerationError("the module is invalid: " + report.str());
    optimiser::optimise(*module, *machine, options.optimisationLevel);

    llvm::raw_os_ostream printed(out);
    module->print(printed, nullptr);
    if (options.keepUntilExit) {
        (void)module.release();
        (void)context.release();
    }
}

} // namespace tiger_llvm
