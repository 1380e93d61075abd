#pragma once

#include <unordered_map>
#include <vector>

namespace tiger {
class Program;
struct FunctionDecl;
struct VarDecl;
} // namespace tiger

// Where each function keeps the variables its nested functions use: a frame whose first slot is
// the static link (the enclosing function's frame) and whose other slots are those variables.
// Every other variable stays in a local slot the optimiser turns into a register.
class FrameLayout {
public:
    explicit FrameLayout(const tiger::Program& program);

    // The escaping variables of a function, in slot order from slot 1.
    const std::vector<const tiger::VarDecl*>& getEscapingVariables(const tiger::FunctionDecl& function) const;
    // The slot of an escaping variable in its owner's frame.
    unsigned getSlot(const tiger::VarDecl& variable) const { return _slots.at(&variable); }

private:
    void add(const tiger::VarDecl& variable);

    std::unordered_map<const tiger::FunctionDecl*, std::vector<const tiger::VarDecl*>> _escaping;
    std::unordered_map<const tiger::VarDecl*, unsigned> _slots;
};
