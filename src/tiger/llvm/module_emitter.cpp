/*
 * Turns a checked program, or one part of it, into LLVM IR. declareAll gives every function its
 * LLVM declaration before define emits any body, so a call finds its callee whatever the order of
 * bodies. emit runs both steps for a one-module program and then writes the error tables with this
 * module's place table alone. The part that holds the runtime instead calls declareTypes before
 * linking and declarePrimitives after it. Every name, frame type and constant goes through the
 * shared ModuleSymbols.
 */
#include "module_emitter.h"

#include "code_generation_options.h"
#include "function_emitter.h"
#include "program.h"
#include "syntax_tree.h"

#include <llvm/IR/Attributes.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/Module.h>

#include <vector>

// The attribute list is built once here and reused by declare for each program function;
// primitives never receive it.
ModuleEmitter::ModuleEmitter(const tiger::Program& program, llvm::Module& module, const FrameLayout& frames,
                             const std::string& targetCpu, unsigned part)
    : _program(program), _module(module), _symbols(program, module, frames, part)
{
    // Made once: a huge program declares thousands of functions in every part.
    llvm::AttrBuilder attributes(module.getContext());
    attributes.addAttribute(llvm::Attribute::NoUnwind);
    attributes.addAttribute("target-cpu", targetCpu);
    _functionAttributes =
        llvm::AttributeList::get(module.getContext(), llvm::AttributeList::FunctionIndex, attributes);
}

void ModuleEmitter::emit()
{
    declareAll();
    // Main and every non-primitive function get bodies, since this one module holds the whole
    // program.
    define(true, _program.getFunctions());
    // Only this module's table is passed, so tiger_places_tables holds a single entry.
    _symbols.defineErrorTables({_symbols.definePlaces()});
}

void ModuleEmitter::declareAll()
{
    // Frame types are made here in program order, before declare could create them in some other
    // order, so every part names them alike.
    declareTypes();
    declare(_program.getMain());
    for (const tiger::FunctionDecl* function : _program.getFunctions()) {
        // Primitives bind to an external function of their own name instead of a tiger.-prefixed
        // internal one.
        if (function->origin == tiger::FunctionOrigin::primitive)
            declarePrimitive(*function);
        else
            declare(*function);
    }
}

void ModuleEmitter::declarePrimitives()
{
    for (const tiger::FunctionDecl* function : _program.getFunctions()) {
        if (function->origin == tiger::FunctionOrigin::primitive)
            declarePrimitive(*function);
    }
}

void ModuleEmitter::declareTypes()
{
    _symbols.getTypes().declareAll(_program);
    _symbols.getFrameType(_program.getMain());
    for (const tiger::FunctionDecl* function : _program.getFunctions()) {
        // Primitives have no frame because they never get a body here.
        if (function->origin != tiger::FunctionOrigin::primitive)
            _symbols.getFrameType(*function);
    }
}

void ModuleEmitter::define(bool withMain, std::span<const tiger::FunctionDecl* const> functions)
{
    if (withMain)
        FunctionEmitter(_symbols, _program.getMain()).emit();
    for (const tiger::FunctionDecl* function : functions) {
        if (function->origin != tiger::FunctionOrigin::primitive)
            FunctionEmitter(_symbols, *function).emit();
    }
    // What another part defines is only declared here, which a module allows of external names alone.
    for (llvm::Function& function : _module) {
        // declare gave program functions internal linkage, which a function with no body may not
        // have, so the ones left undefined are switched to external.
        if (function.isDeclaration())
            function.setLinkage(llvm::GlobalValue::ExternalLinkage);
    }
}

void ModuleEmitter::declare(const tiger::FunctionDecl& function)
{
    const bool isMain = function.origin == tiger::FunctionOrigin::main;
    std::vector<llvm::Type*> parameters;
    // Every function but main takes a pointer to its parent's frame as its first parameter, the
    // static link; main has none and returns void.
    if (!isMain)
        parameters.push_back(_symbols.getFrameType(*function.parent)->getPointerTo());
    for (const tiger::VarDecl* parameter : function.parameters)
        parameters.push_back(_symbols.getTypes().getValueType(*parameter->type));
    llvm::Type* result =
        isMain ? llvm::Type::getVoidTy(_module.getContext()) : _symbols.getTypes().getValueType(*function.result);
    auto* type = llvm::FunctionType::get(result, parameters, false);
    // The dot keeps the program's names apart from the C library's and the runtime's.
    auto* emitted = llvm::Function::Create(type, isMain ? llvm::Function::ExternalLinkage : llvm::Function::InternalLinkage,
                                           isMain ? "" : "tiger." + std::string(function.name.getName()), _module);
    // Main is created unnamed, and nameDefinition then gives it tiger_main, replacing the
    // runtime's declaration of that name if the runtime is already linked in.
    if (isMain)
        _symbols.nameDefinition(*emitted, "tiger_main");
    emitted->setAttributes(_functionAttributes);
    _symbols.addFunction(function, emitted);
}

void ModuleEmitter::declarePrimitive(const tiger::FunctionDecl& function)
{
    std::vector<llvm::Type*> parameters;
    for (const tiger::VarDecl* parameter : function.parameters)
        parameters.push_back(_symbols.getTypes().getValueType(*parameter->type));
    auto* type = llvm::FunctionType::get(_symbols.getTypes().getValueType(*function.result), parameters, false);
    // Primitives keep their Tiger name with no prefix and take no static link.
    const llvm::StringRef name(function.name.getName().data(), function.name.getName().size());
    // The runtime's own helpers are private to it: a primitive of the same name is another function.
    if (llvm::Function* helper = _module.getFunction(name); helper && helper->hasLocalLinkage())
        helper->setName(name + ".runtime");
    // A function of this name and type already in the module is reused; a callee that is not a
    // plain Function makes the check below throw.
    llvm::FunctionCallee callee = _module.getOrInsertFunction(name, type);
    auto* declared = llvm::dyn_cast<llvm::Function>(callee.getCallee());
    if (!declared)
        throw tiger_llvm::CodeGenerationError("the primitive " + std::string(function.name.getName()) +
                                              " clashes with another declaration of that name");
    _symbols.addFunction(function, declared);
}
