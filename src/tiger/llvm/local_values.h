#pragma once

#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/DenseSet.h>

#include <utility>
#include <vector>

namespace llvm {
class BasicBlock;
class PHINode;
class Type;
class Value;
} // namespace llvm

namespace tiger {
struct VarDecl;
}

// The values of a function's variables that no nested function sees, built straight into SSA
// form as the code is emitted, so they never go through memory: each block remembers the last
// value written to each variable, and a read in a block that wrote none asks the block's
// predecessors, through a phi where several meet. A block whose predecessors are not all known
// yet (a loop's head) gets phis without operands, completed when the block is sealed.
class LocalValues {
public:
    LocalValues() = default;
    LocalValues(const LocalValues&) = delete;
    LocalValues& operator=(const LocalValues&) = delete;
    ~LocalValues();

    void write(const tiger::VarDecl& variable, llvm::BasicBlock* block, llvm::Value* value);
    llvm::Value* read(const tiger::VarDecl& variable, llvm::Type* type, llvm::BasicBlock* block);
    // Says that every branch into the block has been emitted.
    void seal(llvm::BasicBlock* block);

private:
    struct Pending {
        const tiger::VarDecl* variable;
        llvm::PHINode* phi;
    };

    llvm::Value* readFromPredecessors(const tiger::VarDecl& variable, llvm::Type* type, llvm::BasicBlock* block);
    llvm::Value* addOperands(const tiger::VarDecl& variable, llvm::PHINode* phi);
    // A phi whose operands are all one value (or itself) is that value.
    llvm::Value* removeIfTrivial(llvm::PHINode* phi);
    // What a removed phi stands for now, following replacements of replacements.
    llvm::Value* resolve(llvm::Value* value) const;

    llvm::DenseMap<std::pair<llvm::BasicBlock*, const tiger::VarDecl*>, llvm::Value*> _current;
    llvm::DenseMap<llvm::BasicBlock*, std::vector<Pending>> _pending;
    llvm::DenseSet<llvm::BasicBlock*> _sealed;
    llvm::DenseSet<llvm::PHINode*> _filling;
    // Removed phis are kept, emptied, until the function is done, so that no new value takes the
    // address of one the tables above still name.
    llvm::DenseMap<llvm::PHINode*, llvm::Value*> _replaced;
};
