#include "optimiser.h"

#include <llvm/Analysis/CGSCCPassManager.h>
#include <llvm/Analysis/LoopAnalysisManager.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassManager.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/Transforms/IPO/GlobalDCE.h>

#include <cstddef>

namespace optimiser {

namespace {

// Beyond this many instructions (a few hundred lines of Tiger) -O2 costs seconds, growing faster
// than the program as calls are inlined and loops unrolled. Past it, no pass runs: each would cost
// more time than the program wins from it, as the emitter already keeps the variables in registers
// and the blocks few, and the runtime functions the program does not call cost only their text.
constexpr std::size_t fullPipelineBudget = 5000;

// Counting stops at the budget: a block's size is a walk through its instructions.
bool isWithinBudget(const llvm::Module& module)
{
    std::size_t count = 0;
    for (const llvm::Function& function : module) {
        count += function.getInstructionCount();
        if (count > fullPipelineBudget)
            return false;
    }
    return true;
}

} // namespace

void optimise(llvm::Module& module, llvm::TargetMachine& machine, std::optional<int> level)
{
    if (!level && !isWithinBudget(module))
        return;
    llvm::LoopAnalysisManager loops;
    llvm::FunctionAnalysisManager functions;
    llvm::CGSCCAnalysisManager sccs;
    llvm::ModuleAnalysisManager modules;
    llvm::PassBuilder builder(&machine);
    builder.registerModuleAnalyses(modules);
    builder.registerCGSCCAnalyses(sccs);
    builder.registerFunctionAnalyses(functions);
    builder.registerLoopAnalyses(loops);
    builder.crossRegisterProxies(loops, functions, sccs, modules);

    if (level == 0) {
        builder.buildO0DefaultPipeline(llvm::OptimizationLevel::O0).run(module, modules);
        return;
    }
    // Functions the program never calls would otherwise go through every function pass first.
    llvm::ModulePassManager pipeline;
    pipeline.addPass(llvm::GlobalDCEPass());
    pipeline.addPass(builder.buildPerModuleDefaultPipeline(level == 1 ? llvm::OptimizationLevel::O1
                                                                      : llvm::OptimizationLevel::O2));
    pipeline.run(module, modules);
}

} // namespace optimiser
