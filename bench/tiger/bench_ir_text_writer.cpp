// Writing a generated program's module as text: the compiler's own writer against LLVM's printer,
// on the module as the emitter leaves it (no runtime, no pass). Each starts with the room the text
// took the last time, as a compiler writing module after module into one buffer would.
#include "front_end.h"
#include "llvm/frame_layout.h"
#include "llvm/ir_text_writer.h"
#include "llvm/module_emitter.h"
#include "llvm/module_in_context.h"
#include "llvm/target_machine.h"
#include "one_file_loader.h"
#include "tiger_program_generator.h"

#include <benchmark/benchmark.h>

#include <llvm/IR/Module.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Target/TargetMachine.h>

namespace {

struct EmittedModule {
    std::unique_ptr<tiger::Program> program;
    ModuleInContext built;
};

std::unique_ptr<EmittedModule> emit(int lines)
{
    auto made = std::make_unique<EmittedModule>();
    OneFileLoader loader(tiger_program_generator::generate(lines));
    made->program = tiger::checkFile("generated.tig", loader);
    const std::unique_ptr<llvm::TargetMachine> machine = target_machine::create(tiger_llvm::Target::i386);
    const target_machine::ModuleTarget target = target_machine::describe(*machine);
    made->built = ModuleInContext("generated.tig", target);
    const FrameLayout frames(*made->program);
    ModuleEmitter(*made->program, *made->built.module, frames, target.cpu, 0).emit();
    return made;
}

// Made once per run: both ways write the same module.
const llvm::Module& emittedModule(int lines)
{
    static const std::unique_ptr<EmittedModule> emitted = emit(lines);
    return *emitted->built.module;
}

void printWithLlvm(benchmark::State& state)
{
    const llvm::Module& module = emittedModule(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        text.reserve(bytes);
        llvm::raw_string_ostream stream(text);
        module.print(stream, nullptr);
        bytes = stream.str().size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void writeWithWriter(benchmark::State& state)
{
    const llvm::Module& module = emittedModule(static_cast<int>(state.range(0)));
    // The compiler knows its types as it makes them; it need not look for them in the module.
    const std::vector<llvm::StructType*> types = module.getIdentifiedStructTypes();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        text.reserve(bytes);
        for (const llvm::StructType* type : types)
            ir_text_writer::appendStructDefinition(*type, text);
        for (const llvm::GlobalVariable& global : module.globals())
            ir_text_writer::appendGlobal(global, text);
        for (const llvm::Function& function : module)
            ir_text_writer::appendFunction(function, text);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

} // namespace

BENCHMARK(printWithLlvm)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeWithWriter)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
