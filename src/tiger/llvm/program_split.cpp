#include "program_split.h"

#include "program.h"
#include "syntax_tree.h"

#include <algorithm>
#include <cstddef>
#include <thread>

namespace program_split {

namespace {

// Far past the size at which the default level stops running passes (a few hundred lines), so
// that splitting takes nothing from the programs the optimiser still improves.
constexpr std::size_t smallestSplitSource = 64 * 1024;
constexpr unsigned mostParts = 8;

std::size_t sourceSize(const tiger::Program& program)
{
    std::size_t size = 0;
    for (std::size_t file = 0; file < program.getFileCount(); ++file)
        size += program.getFile(file).getText().size();
    return size;
}

// Lines of the body; a nested function's lines count for its parent too, which only skews the
// balance of programs that nest deeply.
std::size_t weightOf(const tiger::FunctionDecl& function)
{
    if (!function.body)
        return 0;
    return static_cast<std::size_t>(function.body->range.end.line - function.body->range.begin.line) + 1;
}

} // namespace

unsigned countParts(const tiger::Program& program, const tiger_llvm::CodeGenerationOptions& options)
{
    if (options.parts)
        return *options.parts;
    if (options.optimisationLevel || sourceSize(program) < smallestSplitSource)
        return 0;
    return std::clamp(std::thread::hardware_concurrency(), 2U, mostParts);
}

std::vector<std::span<const tiger::FunctionDecl* const>> cut(const tiger::Program& program, unsigned parts)
{
    const std::vector<const tiger::FunctionDecl*>& functions = program.getFunctions();
    std::size_t total = 0;
    for (const tiger::FunctionDecl* function : functions)
        total += weightOf(*function);

    std::vector<std::span<const tiger::FunctionDecl* const>> runs;
    std::size_t start = 0;
    std::size_t done = 0;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        done += weightOf(*functions[i]);
        const bool lastRun = runs.size() + 1 == parts;
        if (!lastRun && done * parts >= total * (runs.size() + 1)) {
            runs.emplace_back(functions.data() + start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < functions.size() || runs.empty())
        runs.emplace_back(functions.data() + start, functions.size() - start);
    return runs;
}

} // namespace program_split
