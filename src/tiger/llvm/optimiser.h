#pragma once

#include <optional>

namespace llvm {
class Module;
class TargetMachine;
} // namespace llvm

namespace optimiser {

// Runs LLVM's standard pipeline for the level (0, 1 or 2) over the whole module, with the target's
// cost model. Without a level, the fastest programs: -O2, unless the program is so large that -O2
// would take minutes; such a program gets the cheap passes that matter most (registers for local
// variables, common subexpressions, a simpler control flow).
void optimise(llvm::Module& module, llvm::TargetMachine& machine, std::optional<int> level);

} // namespace optimiser
