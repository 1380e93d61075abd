#pragma once

#include "target_machine.h"

#include <memory>
#include <string>

namespace llvm {
class LLVMContext;
class Module;
} // namespace llvm

// A module with a context of its own, so that modules can be built on several threads at once.
struct ModuleInContext {
    ModuleInContext() = default;
    ModuleInContext(const std::string& name, const target_machine::ModuleTarget& target);
    ModuleInContext(ModuleInContext&&) noexcept;
    ModuleInContext& operator=(ModuleInContext&&) noexcept;
    ~ModuleInContext();

    // Throws tiger_llvm::CodeGenerationError with what the verifier found.
    void verify() const;
    // For a process that ends once the module is printed: its exit frees a large module far faster
    // than freeing its values one by one.
    void keepUntilExit();

    std::unique_ptr<llvm::LLVMContext> context;
    std::unique_ptr<llvm::Module> module;
};
