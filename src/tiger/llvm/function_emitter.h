#pragma once

#include <llvm/IR/IRBuilder.h>

#include <functional>
#include <unordered_map>

class ModuleEmitter;

namespace tiger {
struct Expr;
struct FunctionDecl;
struct VarDecl;
struct CallExpr;
struct BinaryExpr;
struct IfExpr;
struct ForExpr;
struct WhileExpr;
struct LetExpr;
struct RecordExpr;
struct ArrayExpr;
struct SourceRange;
} // namespace tiger

// Emits the body of one Tiger function. Values of type unit are null; every other expression gives
// its value in the representation of TypeMapper.
class FunctionEmitter {
public:
    FunctionEmitter(ModuleEmitter& module, const tiger::FunctionDecl& function);

    void emit();

private:
    llvm::Value* emitExpr(const tiger::Expr& expr);
    llvm::Value* emitValue(const tiger::Expr& expr, llvm::Type* wanted);
    llvm::Value* emitCall(const tiger::CallExpr& call);
    llvm::Value* emitBinary(const tiger::BinaryExpr& binary);
    llvm::Value* emitComparison(const tiger::BinaryExpr& binary);
    llvm::Value* emitShortCircuit(const tiger::BinaryExpr& binary);
    llvm::Value* emitDivision(llvm::Value* dividend, llvm::Value* divisor, const tiger::SourceRange& range);
    llvm::Value* emitIf(const tiger::IfExpr& conditional);
    void emitWhile(const tiger::WhileExpr& loop);
    void emitFor(const tiger::ForExpr& loop);
    llvm::Value* emitLet(const tiger::LetExpr& let);
    llvm::Value* emitRecord(const tiger::RecordExpr& record);
    llvm::Value* emitArray(const tiger::ArrayExpr& array);

    // The address an lvalue (variable, field or subscript) reads and writes.
    llvm::Value* emitAddress(const tiger::Expr& lvalue);
    llvm::Value* declareVariable(const tiger::VarDecl& variable);
    llvm::Value* getVariableAddress(const tiger::VarDecl& variable);
    // The frame of this function or of an enclosing one, reached through the static links.
    llvm::Value* getFrame(const tiger::FunctionDecl& owner);
    llvm::Value* getStaticLinkFor(const tiger::FunctionDecl& callee);

    // Branches to a block that reports the failure and ends the program when `failed` holds.
    void emitCheck(llvm::Value* failed, const std::function<void()>& reportFailure);
    llvm::AllocaInst* createEntryAlloca(llvm::Type* type, const llvm::Twine& name);
    llvm::Value* convert(llvm::Value* value, llvm::Type* wanted);
    llvm::Value* isTrue(llvm::Value* integer);
    // Code after a jump (break) is unreachable but still needs a block to go into.
    void continueInDeadBlock();

    ModuleEmitter& _module;
    const tiger::FunctionDecl& _decl;
    llvm::Function* _function;
    llvm::LLVMContext& _context;
    llvm::IRBuilder<> _builder;
    llvm::Value* _frame = nullptr;
    llvm::Value* _staticLink = nullptr;
    std::unordered_map<const tiger::VarDecl*, llvm::Value*> _variables;
    std::unordered_map<const tiger::Expr*, llvm::BasicBlock*> _loopExits;
};
