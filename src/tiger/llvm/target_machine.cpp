/*
 * Builds the LLVM target machine for the host or for its 32-bit variant, and copies what a module
 * needs from it into plain strings. create registers LLVM's targets once per process, works out
 * the triple and CPU, and then asks the registry for a position-independent machine at the default
 * optimisation level. describe and configure carry the triple and data layout over to modules, so
 * the machine itself is never shared.
 */
#include "target_machine.h"

#include <llvm/ADT/Triple.h>
#include <llvm/IR/Module.h>
#include <llvm/MC/TargetRegistry.h>
#include <llvm/Support/Host.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/Target/TargetOptions.h>

#include <mutex>

namespace target_machine {

namespace {

void initialiseTargets()
{
    // call_once registers the targets exactly once, even when several threads create machines at
    // the same time.
    static std::once_flag once;
    std::call_once(once, [] {
        llvm::InitializeAllTargetInfos();
        llvm::InitializeAllTargets();
        llvm::InitializeAllTargetMCs();
    });
}

llvm::Triple tripleFor(tiger_llvm::Target target)
{
    // getDefaultTargetTriple is the triple LLVM was configured for, which is normally the host's.
    const llvm::Triple host(llvm::sys::getDefaultTargetTriple());
    if (target == tiger_llvm::Target::native)
        return host;
    // clang's -m32 keeps vendor and system and swaps the architecture for its 32-bit sibling,
    // which it spells "i386" on x86.
    llvm::Triple narrow = host.get32BitArchVariant();
    // For example, x86_64-pc-linux-gnu becomes i386-pc-linux-gnu, with vendor and system kept.
    if (narrow.getArch() == llvm::Triple::x86)
        narrow.setArchName("i386");
    return narrow;
}

// The processors clang assumes when it is given no -march.
std::string cpuFor(const llvm::Triple& triple)
{
    if (triple.getArch() == llvm::Triple::x86)
        return "i686";
    if (triple.getArch() == llvm::Triple::x86_64)
        return "x86-64";
    return "generic";
}

} // namespace

std::unique_ptr<llvm::TargetMachine> create(tiger_llvm::Target target)
{
    initialiseTargets();
    const llvm::Triple triple = tripleFor(target);
    // get32BitArchVariant gives UnknownArch when the host architecture has no 32-bit sibling.
    if (triple.getArch() == llvm::Triple::UnknownArch)
        throw tiger_llvm::CodeGenerationError("this machine has no 32-bit target; use --target native");
    std::string error;
    const llvm::Target* found = llvm::TargetRegistry::lookupTarget(triple.str(), error);
    if (!found)
        throw tiger_llvm::CodeGenerationError("no LLVM target for " + triple.str() + ": " + error);
    llvm::TargetOptions options;
    // PIC relocation lets the object be linked into a position-independent executable; llvm::None
    // leaves the choice of code model to the target.
    std::unique_ptr<llvm::TargetMachine> machine(found->createTargetMachine(
        triple.str(), cpuFor(triple), "", options, llvm::Reloc::PIC_, llvm::None, llvm::CodeGenOpt::Default));
    if (!machine)
        throw tiger_llvm::CodeGenerationError("cannot create an LLVM target machine for " + triple.str());
    return machine;
}

ModuleTarget describe(const llvm::TargetMachine& machine)
{
    // The layout is copied out as its string form, so a module on another thread can parse it
    // without touching the machine.
    return {machine.getTargetTriple().str(), machine.createDataLayout().getStringRepresentation(),
            machine.getTargetCPU().str()};
}

void configure(llvm::Module& module, const ModuleTarget& target)
{
    module.setTargetTriple(target.triple);
    module.setDataLayout(target.dataLayout);
}

} // namespace target_machine
