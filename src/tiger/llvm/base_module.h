#pragma once

#include "code_generation_options.h"
#include "module_in_context.h"
#include "module_emitter.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace tiger {
class Program;
}

class FrameLayout;
class ProgramPart;

// The module a program built in parts puts the parts' texts after: the runtime when asked for, the
// primitives, and the tables runtime errors read. It is part 0, which holds no function.
class BaseModule {
public:
    BaseModule(const tiger::Program& program, const FrameLayout& frames,
               const tiger_llvm::CodeGenerationOptions& options, const target_machine::ModuleTarget& target);

    // Completes the tables with the parts' places, verifies the module and prints it. Its text
    // leaves out the module's declarations of what the parts define, which their texts define.
    std::string print(const std::vector<std::unique_ptr<ProgramPart>>& parts);

    bool has(const std::string& name) const;
    // The struct types the printed text defines.
    const std::unordered_set<std::string>& getTypeNames() const { return _typeNames; }

    void keepUntilExit() { _module.keepUntilExit(); }

private:
    const tiger_llvm::CodeGenerationOptions& _options;
    ModuleInContext _module;
    ModuleEmitter _emitter;
    std::unordered_set<std::string> _typeNames;
};
