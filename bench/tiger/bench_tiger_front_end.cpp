// The front end alone (read from memory, lex, parse, bind, check) on a generated program.
#include "front_end.h"
#include "tiger_program_generator.h"

#include <benchmark/benchmark.h>

namespace {

class OneFileLoader : public tiger::FileLoader {
public:
    explicit OneFileLoader(std::string text) : _text(std::move(text)) {}
    std::optional<std::string> load(const std::string&, std::string&) override { return _text; }

private:
    std::string _text;
};

void checkGeneratedProgram(benchmark::State& state)
{
    OneFileLoader loader(tiger_program_generator::generate(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const auto program = tiger::checkFile("generated.tig", loader);
        if (!program->isAccepted())
            state.SkipWithError("the generated program was rejected");
        benchmark::DoNotOptimize(program.get());
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(checkGeneratedProgram)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
