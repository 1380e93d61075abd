#include "parts_printer.h"

#include "base_module.h"
#include "ir_text_writer.h"
#include "program_part.h"
#include "program_split.h"

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Function.h>

#include <exception>
#include <optional>
#include <ostream>
#include <thread>
#include <unordered_set>

namespace parts_printer {

namespace {

// Builds each part on a thread of its own while this thread does its own share; once all have
// ended, the first error is thrown, this thread's first, then in part order.
template <typename Share>
void buildInParallel(std::vector<std::unique_ptr<ProgramPart>>& parts, const Share& share)
{
    std::vector<std::exception_ptr> errors(parts.size() + 1);
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            threads.emplace_back([&parts, &errors, i] {
                try {
                    parts[i]->build();
                } catch (...) {
                    errors[i + 1] = std::current_exception();
                }
            });
        }
        try {
            share();
        } catch (...) {
            errors[0] = std::current_exception();
        }
    }
    for (const std::exception_ptr& error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

} // namespace

void print(const tiger::Program& program, const FrameLayout& frames, const tiger_llvm::CodeGenerationOptions& options,
           const target_machine::ModuleTarget& target, unsigned partCount, std::ostream& out)
{
    std::vector<std::unique_ptr<ProgramPart>> parts;
    unsigned index = 1;
    for (std::span<const tiger::FunctionDecl* const> functions : program_split::cut(program, partCount)) {
        parts.push_back(std::make_unique<ProgramPart>(program, frames, target, index, index == 1, functions));
        ++index;
    }
    std::optional<BaseModule> base;
    buildInParallel(parts, [&] { base.emplace(program, frames, options, target); });
    const std::string baseText = base->print(parts);

    // Everything that can fail comes before the first byte goes out: a rejected module prints nothing.
    // Names a part defines, and then also those declared once already.
    std::unordered_set<std::string> given;
    for (const std::unique_ptr<ProgramPart>& part : parts)
        given.insert(part->getDefinedNames().begin(), part->getDefinedNames().end());
    std::unordered_set<std::string> writtenTypes = base->getTypeNames();
    std::vector<std::string> shared(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (const llvm::StructType* type : parts[i]->getStructTypes()) {
            if (writtenTypes.insert(type->getName().str()).second)
                ir_text_writer::appendStructDefinition(*type, shared[i]);
        }
        // A runtime function or primitive the base module does not have is declared once.
        for (const llvm::Function* declaration : parts[i]->getDeclarations()) {
            const std::string name = declaration->getName().str();
            if (!base->has(name) && given.insert(name).second)
                ir_text_writer::appendFunction(*declaration, shared[i]);
        }
    }
    out << baseText;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out << shared[i] << parts[i]->getDefinitions();
    if (options.keepUntilExit) {
        base->keepUntilExit();
        for (const std::unique_ptr<ProgramPart>& part : parts)
            part->keepUntilExit();
    }
}

} // namespace parts_printer
