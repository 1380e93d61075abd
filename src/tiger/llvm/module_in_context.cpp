#include "module_in_context.h"

#include "code_generation_options.h"

#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/raw_ostream.h>

ModuleInContext::ModuleInContext(const std::string& name, const target_machine::ModuleTarget& target)
    : context(std::make_unique<llvm::LLVMContext>())
{
    // Names lengthen the printed module and cost time for every value; clang needs none.
    context->setDiscardValueNames(true);
    module = std::make_unique<llvm::Module>(name, *context);
    target_machine::configure(*module, target);
}

ModuleInContext::ModuleInContext(ModuleInContext&&) noexcept = default;
ModuleInContext& ModuleInContext::operator=(ModuleInContext&&) noexcept = default;

ModuleInContext::~ModuleInContext()
{
    // The module's values belong to the context, so the module goes first.
    module.reset();
}

void ModuleInContext::verify() const
{
    std::string problems;
    llvm::raw_string_ostream report(problems);
    if (llvm::verifyModule(*module, &report))
        throw tiger_llvm::CodeGenerationError("the module is invalid: " + report.str());
}

void ModuleInContext::keepUntilExit()
{
    (void)module.release();
    (void)context.release();
}
