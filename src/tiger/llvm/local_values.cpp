/*
 * Builds SSA values for local variables while code is emitted. write records each block's latest
 * value per variable, and read either finds it or asks the block's predecessors. Unsealed blocks
 * get empty phis, queued in _pending, which seal fills once every predecessor exists. Phis whose
 * operands reduce to one value are detached and mapped in _replaced, and resolve follows that map,
 * so entries in _current that name a removed phi still lead to the surviving value.
 */
#include "local_values.h"

#include <llvm/IR/BasicBlock.h>
#include <llvm/IR/CFG.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/Instructions.h>

namespace {

// Phis must precede every other instruction in a block, so a new phi goes before the first one;
// the 2 is only a reserved operand count.
llvm::PHINode* createPhiAtStart(llvm::Type* type, llvm::BasicBlock* block)
{
    if (block->empty())
        return llvm::PHINode::Create(type, 2, "", block);
    return llvm::PHINode::Create(type, 2, "", &block->front());
}

} // namespace

// Each phi here was detached and emptied by removeIfTrivial, so deleting it breaks no block or use
// list.
LocalValues::~LocalValues()
{
    for (const auto& [phi, replacement] : _replaced)
        phi->deleteValue();
}

void LocalValues::write(const tiger::VarDecl& variable, llvm::BasicBlock* block, llvm::Value* value)
{
    _current[{block, &variable}] = value;
}

llvm::Value* LocalValues::read(const tiger::VarDecl& variable, llvm::Type* type, llvm::BasicBlock* block)
{
    // The stored value may be a phi removed since it was written; storing the resolved value back
    // shortens later lookups.
    if (auto found = _current.find({block, &variable}); found != _current.end())
        return found->second = resolve(found->second);
    llvm::Value* value = readFromPredecessors(variable, type, block);
    // Caching the result keeps later reads in this block from walking the predecessors again.
    write(variable, block, value);
    return value;
}

llvm::Value* LocalValues::readFromPredecessors(const tiger::VarDecl& variable, llvm::Type* type, llvm::BasicBlock* block)
{
    if (!_sealed.contains(block)) {
        llvm::PHINode* phi = createPhiAtStart(type, block);
        _pending[block].push_back({&variable, phi});
        return phi;
    }
    if (llvm::pred_empty(block)) // code after a break, which never runs
        return llvm::UndefValue::get(type);
    if (llvm::BasicBlock* only = block->getUniquePredecessor())
        return read(variable, type, only);
    // Written before its operands are read, so that a loop back to this block ends at the phi.
    llvm::PHINode* phi = createPhiAtStart(type, block);
    write(variable, block, phi);
    return addOperands(variable, phi);
}

llvm::Value* LocalValues::addOperands(const tiger::VarDecl& variable, llvm::PHINode* phi)
{
    // Until its last operand is in, the phi may look trivial when it is not.
    _filling.insert(phi);
    for (llvm::BasicBlock* predecessor : llvm::predecessors(phi->getParent()))
        phi->addIncoming(read(variable, phi->getType(), predecessor), predecessor);
    _filling.erase(phi);
    return removeIfTrivial(phi);
}

llvm::Value* LocalValues::removeIfTrivial(llvm::PHINode* phi)
{
    llvm::Value* same = nullptr;
    // For operands (a, phi, a), same ends as a and the phi is trivial; for (a, b), the second
    // distinct value returns the phi unchanged.
    for (llvm::Value* operand : phi->incoming_values()) {
        if (operand == same || operand == phi)
            continue;
        if (same)
            return phi;
        same = operand;
    }
    // With no operand other than the phi itself, no path writes the variable, so the value is
    // undef.
    if (!same)
        same = llvm::UndefValue::get(phi->getType());
    // Users are gathered first because replaceAllUsesWith empties the use list.
    std::vector<llvm::PHINode*> users;
    for (llvm::User* user : phi->users()) {
        if (user != phi && llvm::isa<llvm::PHINode>(user))
            users.push_back(llvm::cast<llvm::PHINode>(user));
    }
    phi->replaceAllUsesWith(same);
    phi->removeFromParent();
    phi->dropAllReferences();
    _replaced.try_emplace(phi, same);
    // Phis that used this one may have become trivial in turn, `same` among them.
    for (llvm::PHINode* user : users) {
        // Phis still being filled are skipped, since their missing operands could make them look
        // trivial, and removed phis are skipped.
        if (!_filling.contains(user) && !_replaced.count(user))
            removeIfTrivial(user);
    }
    return resolve(same);
}

llvm::Value* LocalValues::resolve(llvm::Value* value) const
{
    while (auto* phi = llvm::dyn_cast<llvm::PHINode>(value)) {
        auto found = _replaced.find(phi);
        if (found == _replaced.end())
            break;
        value = found->second;
    }
    return value;
}

void LocalValues::seal(llvm::BasicBlock* block)
{
    if (auto found = _pending.find(block); found != _pending.end()) {
        // Moved out and erased first, because addOperands can add pending entries for other blocks
        // and reorganise the map under this iterator.
        const std::vector<Pending> pending = std::move(found->second);
        _pending.erase(found);
        for (const Pending& entry : pending)
            addOperands(*entry.variable, entry.phi);
    }
    _sealed.insert(block);
}
