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

namespace {

void verify(const llvm::Module& module, const char* stage)
{
    std::string problems;
    llvm::raw_string_ostream report(problems);
    if (llvm::verifyModule(module, &report))
        throw CodeGenerationError(std::string("the module is invalid ") + stage + ": " + report.str());
}

} // namespace

void printIr(const tiger::Program& program, const CodeGenerationOptions& options, std::ostream& out)
{
    llvm::LLVMContext context;
    const std::unique_ptr<llvm::TargetMachine> machine = target_machine::create(options.target);
    llvm::Module module(program.getFile(0).getPath(), context);
    target_machine::configure(module, *machine);

    ModuleEmitter(program, module, machine->getTargetCPU().str()).emit();
    verify(module, "after code generation");
    if (options.includeRuntime)
        runtime_linker::link(module, options.target);
    optimiser::optimise(module, *machine, options.optimisationLevel);
    verify(module, "after optimisation");

    llvm::raw_os_ostream printed(out);
    module.print(printed, nullptr);
}

} // namespace tiger_llvm
