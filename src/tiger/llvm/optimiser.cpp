#include "optimiser.h"

#include <llvm/Analysis/CGSCCPassManager.h>
#include <llvm/Analysis/LoopAnalysisManager.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassManager.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/Transforms/IPO/GlobalDCE.h>
#include <llvm/Transforms/Scalar/SimplifyCFG.h>

#include <cstddef>

namespace optimiser {

namespace {

// Beyond this many instructions (a few hundred lines of Tiger) -O2 costs seconds, growing faster
// than the program as calls are inlined and loops unrolled. Past it, only the empty blocks go, which
// shrinks the printed module by a tenth; the variables are in registers already.
constexpr std::size_t fullPipelineBudget = 5000;

std::size_t countInstructions(const llvm::Module& module)
{
    std::size_t count = 0;
    for (const llvm::Function& function : module)
        count += function.getInstructionCount();
    return count;
}

llvm::ModulePassManager buildCheapPipeline()
{
    llvm::FunctionPassManager functions;
    functions.addPass(llvm::SimplifyCFGPass());
    llvm::ModulePassManager pipeline;
    pipeline.addPass(llvm::createModuleToFunctionPassAdaptor(std::move(functions)));
    return pipeline;
}

} // namespace

void optimise(llvm::Module& module, llvm::TargetMachine& machine, std::optional<int> level)
{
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
    if (!level && countInstructions(module) > fullPipelineBudget)
        pipeline.addPass(buildCheapPipeline());
    else
        pipeline.addPass(builder.buildPerModuleDefaultPipeline(level == 1 ? llvm::OptimizationLevel::O1
                                                                          : llvm::OptimizationLevel::O2));
    pipeline.run(module, modules);
}

} // namespace optimiser
