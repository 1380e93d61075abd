#pragma once

#include "local_values.h"
#include "runtime_functions.h"

#include <llvm/IR/IRBuilder.h>

#include <unordered_map>

class ModuleSymbols;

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
    FunctionEmitter(ModuleSymbols& symbols, const tiger::FunctionDecl& function);

    void emit();

private:
    llvm::Value* emitExpr(const tiger::Expr& expr);
    llvm::Value* emitValue(const tiger::Expr& expr, llvm::Type* wanted);
    // An i1 that holds when the integer expression is not zero; comparisons and `&`/`|` give it
    // without first widening to an integer.
    llvm::Value* emitCondition(const tiger::Expr& expr);
    llvm::Value* emitCall(const tiger::CallExpr& call);
    llvm::Value* emitBinary(const tiger::BinaryExpr& binary);
    llvm::Value* emitComparison(const tiger::BinaryExpr& binary);
    llvm::Value* emitShortCircuit(const tiger::BinaryExpr& binary, bool asCondition);
    // Whether evaluating the expression can neither fail, nor change or print anything, nor take
    // long, so that it may as well be evaluated when its value is not needed.
    static bool isHarmless(const tiger::Expr& expr);
    llvm::Value* emitDivision(llvm::Value* dividend, llvm::Value* divisor, const tiger::SourceRange& range);
    llvm::Value* emitIf(const tiger::IfExpr& conditional);
    void emitWhile(const tiger::WhileExpr& loop);
    void emitFor(const tiger::ForExpr& loop);
    llvm::Value* emitLet(const tiger::LetExpr& let);
    llvm::Value* emitRecord(const tiger::RecordExpr& record);
    llvm::Value* emitArray(const tiger::ArrayExpr& array);

    // The address an lvalue (variable, field or subscript) reads and writes.
    llvm::Value* emitAddress(const tiger::Expr& lvalue);
    void defineVariable(const tiger::VarDecl& variable, llvm::Value* value);
    void assignVariable(const tiger::VarDecl& variable, llvm::Value* value);
    llvm::Value* readVariable(const tiger::VarDecl& variable);
    // The frame slot of a variable a nested function uses, this function's or an enclosing one's.
    llvm::Value* getVariableAddress(const tiger::VarDecl& variable);
    // Values made from another value once per function, right after it.
    llvm::Value* getLengthAddress(llvm::StructType* layout, llvm::Value* array);
    llvm::Value* getRecordBytes(llvm::Value* record);
    bool positionAfterDefinition(llvm::IRBuilder<>& builder, llvm::Value* value);
    // The frame of this function or of an enclosing one, reached through the static links once
    // per function, in the prologue.
    llvm::Value* getFrame(const tiger::FunctionDecl& owner);

    // A call the optimiser inlines: in the printed module one line, however many checks there are.
    void emitCheck(RuntimeFunction check, llvm::ArrayRef<llvm::Value*> operands);
    void branch(llvm::Value* condition, llvm::BasicBlock* ifTrue, llvm::BasicBlock* ifFalse);
    llvm::Value* convert(llvm::Value* value, llvm::Type* wanted);
    llvm::Value* isTrue(llvm::Value* integer);
    // Code after a jump (break) is unreachable but still needs a block to go into.
    void continueInDeadBlock();
    llvm::BasicBlock* createBlock();
    void removeForwardingBlocks();
    // Continues in a block every branch into which has been emitted.
    void enterSealed(llvm::BasicBlock* block);

    ModuleSymbols& _symbols;
    const tiger::FunctionDecl& _decl;
    llvm::Function* _function;
    llvm::LLVMContext& _context;
    llvm::IRBuilder<> _builder;
    // Holds the frame and the static link walks as they are needed; put before the body at the
    // end, so they dominate every use.
    llvm::BasicBlock* _prologue = nullptr;
    std::unordered_map<const tiger::FunctionDecl*, llvm::Value*> _frames;
    LocalValues _locals;
    std::unordered_map<const tiger::VarDecl*, llvm::Value*> _frameSlots;
    std::unordered_map<const llvm::Value*, llvm::Value*> _lengthAddresses;
    std::unordered_map<const llvm::Value*, llvm::Value*> _recordBytes;
    std::unordered_map<const tiger::Expr*, llvm::BasicBlock*> _loopExits;
};
