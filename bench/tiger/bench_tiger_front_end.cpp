// The front end alone (read from memory, lex, parse, bind, check) on a generated program, and the
// editor's re-check of an open file after an edit.
#include "front_end.h"
#include "one_file_loader.h"
#include "source_analysis.h"
#include "tiger_program_generator.h"

#include <benchmark/benchmark.h>

namespace {

void checkGenerated(benchmark::State& state, const tiger::CheckOptions& options)
{
    OneFileLoader loader(tiger_program_generator::generate(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const auto program = tiger::checkFile("generated.tig", loader, options);
        if (!program->isAccepted())
            state.SkipWithError("the generated program was rejected");
        benchmark::DoNotOptimize(program.get());
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}

void checkGeneratedProgram(benchmark::State& state)
{
    checkGenerated(state, {});
}

// As the compiler checks: without the editor's index of name uses.
void checkGeneratedProgramToCompile(benchmark::State& state)
{
    checkGenerated(state, {.recordNameUses = false});
}

void analyseOpenFile(benchmark::State& state)
{
    const std::string text = tiger_program_generator::generate(static_cast<int>(state.range(0)));
    OneFileLoader noImports("");
    for (auto _ : state) {
        const tiger::SourceAnalysis analysis("open.tig", text, noImports);
        if (!analysis.getDiagnostics().empty())
            state.SkipWithError("the generated program was rejected");
        benchmark::DoNotOptimize(analysis.getHoverText({8, 13}));
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(checkGeneratedProgram)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(checkGeneratedProgramToCompile)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(analyseOpenFile)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
