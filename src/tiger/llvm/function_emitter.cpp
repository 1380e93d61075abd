#include "function_emitter.h"

#include "module_emitter.h"
#include "syntax_tree.h"
#include "types.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/MDBuilder.h>
#include <llvm/IR/Module.h>

#include <limits>
#include <string>

FunctionEmitter::FunctionEmitter(ModuleEmitter& module, const tiger::FunctionDecl& function)
    : _module(module), _decl(function), _function(module.getFunction(function)),
      _context(module.getModule().getContext()), _builder(_context)
{
}

void FunctionEmitter::emit()
{
    _builder.SetInsertPoint(llvm::BasicBlock::Create(_context, "entry", _function));
    const bool isMain = _decl.origin == tiger::FunctionOrigin::main;
    llvm::StructType* frameType = _module.getFrameType(_decl);
    _frame = _builder.CreateAlloca(frameType, nullptr, "frame");
    _staticLink = isMain ? static_cast<llvm::Value*>(llvm::ConstantPointerNull::get(_module.getTypes().getBytePointer()))
                         : _function->getArg(0);
    _builder.CreateStore(_staticLink, _builder.CreateStructGEP(frameType, _frame, 0));

    for (std::size_t i = 0; i < _decl.parameters.size(); ++i)
        _builder.CreateStore(_function->getArg(i + 1), declareVariable(*_decl.parameters[i]));

    llvm::Type* resultType = _function->getReturnType();
    llvm::Value* result = resultType->isVoidTy() ? emitExpr(*_decl.body) : emitValue(*_decl.body, resultType);
    if (resultType->isVoidTy())
        _builder.CreateRetVoid();
    else
        _builder.CreateRet(result);
}

// ---- expressions ------------------------------------------------------------------------------

llvm::Value* FunctionEmitter::emitValue(const tiger::Expr& expr, llvm::Type* wanted)
{
    return convert(emitExpr(expr), wanted);
}

llvm::Value* FunctionEmitter::emitExpr(const tiger::Expr& expr)
{
    using tiger::ExprKind;
    TypeMapper& types = _module.getTypes();
    llvm::Type* int32 = _builder.getInt32Ty();
    switch (expr.kind) {
    case ExprKind::nil:
        return llvm::ConstantPointerNull::get(types.getBytePointer());
    case ExprKind::integer:
        return _builder.getInt32(static_cast<std::uint32_t>(expr.as<tiger::IntegerExpr>().value));
    case ExprKind::string:
        return _module.getString(expr.as<tiger::StringExpr>().value);
    case ExprKind::variable:
    case ExprKind::field:
    case ExprKind::subscript:
        return _builder.CreateLoad(types.getValueType(*expr.type), emitAddress(expr));
    case ExprKind::call:
        return emitCall(expr.as<tiger::CallExpr>());
    case ExprKind::binary:
        return emitBinary(expr.as<tiger::BinaryExpr>());
    case ExprKind::negate:
        return _builder.CreateSub(_builder.getInt32(0), emitValue(*expr.as<tiger::NegateExpr>().operand, int32));
    case ExprKind::record:
        return emitRecord(expr.as<tiger::RecordExpr>());
    case ExprKind::array:
        return emitArray(expr.as<tiger::ArrayExpr>());
    case ExprKind::sequence: {
        llvm::Value* last = nullptr;
        for (const tiger::Expr* item : expr.as<tiger::SequenceExpr>().exprs)
            last = emitExpr(*item);
        return expr.type->kind == tiger::TypeKind::unit ? nullptr : last;
    }
    case ExprKind::assign: {
        const auto& assign = expr.as<tiger::AssignExpr>();
        llvm::Value* address = emitAddress(*assign.target);
        _builder.CreateStore(emitValue(*assign.value, types.getValueType(*assign.target->type)), address);
        return nullptr;
    }
    case ExprKind::conditional:
        return emitIf(expr.as<tiger::IfExpr>());
    case ExprKind::whileLoop:
        emitWhile(expr.as<tiger::WhileExpr>());
        return nullptr;
    case ExprKind::forLoop:
        emitFor(expr.as<tiger::ForExpr>());
        return nullptr;
    case ExprKind::breakLoop:
        _builder.CreateBr(_loopExits.at(expr.as<tiger::BreakExpr>().loop));
        continueInDeadBlock();
        return nullptr;
    case ExprKind::let:
        return emitLet(expr.as<tiger::LetExpr>());
    }
    return nullptr;
}

llvm::Value* FunctionEmitter::emitCall(const tiger::CallExpr& call)
{
    const tiger::FunctionDecl& callee = *call.function;
    std::vector<llvm::Value*> arguments;
    if (callee.origin == tiger::FunctionOrigin::library) {
        const std::optional<RuntimeFunction> runtime = runtime_functions::findLibraryFunction(callee.name.getName());
        llvm::Function* function = _module.getRuntime(*runtime);
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
            arguments.push_back(emitValue(*call.arguments[i], function->getArg(i)->getType()));
        if (runtime_functions::takesPlace(*runtime))
            arguments.push_back(_module.getPlace(call.range));
        llvm::Value* result = _builder.CreateCall(function, arguments);
        return function->getReturnType()->isVoidTy() ? nullptr : result;
    }

    llvm::Function* function = _module.getFunction(callee);
    if (callee.origin != tiger::FunctionOrigin::primitive)
        arguments.push_back(getStaticLinkFor(callee));
    for (const tiger::Expr* argument : call.arguments)
        arguments.push_back(emitValue(*argument, function->getArg(arguments.size())->getType()));
    llvm::Value* result = _builder.CreateCall(function, arguments);
    return function->getReturnType()->isVoidTy() ? nullptr : result;
}

llvm::Value* FunctionEmitter::emitBinary(const tiger::BinaryExpr& binary)
{
    using tiger::BinaryOperator;
    switch (binary.op) {
    case BinaryOperator::logicalAnd:
    case BinaryOperator::logicalOr:
        return emitShortCircuit(binary);
    case BinaryOperator::equal:
    case BinaryOperator::notEqual:
    case BinaryOperator::less:
    case BinaryOperator::lessEqual:
    case BinaryOperator::greater:
    case BinaryOperator::greaterEqual:
        return emitComparison(binary);
    case BinaryOperator::plus:
    case BinaryOperator::minus:
    case BinaryOperator::times:
    case BinaryOperator::divide:
        break;
    }
    llvm::Value* left = emitValue(*binary.left, _builder.getInt32Ty());
    llvm::Value* right = emitValue(*binary.right, _builder.getInt32Ty());
    // Plain add, sub and mul wrap around in two's complement; no-overflow flags would make overflow
    // undefined.
    switch (binary.op) {
    case BinaryOperator::plus:
        return _builder.CreateAdd(left, right);
    case BinaryOperator::minus:
        return _builder.CreateSub(left, right);
    case BinaryOperator::times:
        return _builder.CreateMul(left, right);
    default:
        return emitDivision(left, right, binary.range);
    }
}

llvm::Value* FunctionEmitter::emitDivision(llvm::Value* dividend, llvm::Value* divisor, const tiger::SourceRange& range)
{
    llvm::Constant* place = _module.getPlace(range);
    emitCheck(_builder.CreateICmpEQ(divisor, _builder.getInt32(0)),
              [&] { _builder.CreateCall(_module.getRuntime(RuntimeFunction::errorDivision), {place}); });
    // The smallest integer divided by -1 overflows; it wraps to itself like every other overflow,
    // which is what negation gives.
    llvm::Value* byMinusOne = _builder.CreateICmpEQ(divisor, _builder.getInt32(static_cast<std::uint32_t>(-1)));
    llvm::Value* safeDivisor = _builder.CreateSelect(byMinusOne, _builder.getInt32(1), divisor);
    llvm::Value* quotient = _builder.CreateSDiv(dividend, safeDivisor);
    return _builder.CreateSelect(byMinusOne, _builder.CreateSub(_builder.getInt32(0), dividend), quotient);
}

llvm::Value* FunctionEmitter::emitComparison(const tiger::BinaryExpr& binary)
{
    using tiger::BinaryOperator;
    const tiger::TypeKind operands = binary.left->type->kind == tiger::TypeKind::nil ? binary.right->type->kind
                                                                                      : binary.left->type->kind;
    llvm::Value* result = nullptr;
    if (operands == tiger::TypeKind::integer) {
        llvm::Value* left = emitValue(*binary.left, _builder.getInt32Ty());
        llvm::Value* right = emitValue(*binary.right, _builder.getInt32Ty());
        switch (binary.op) {
        case BinaryOperator::equal: result = _builder.CreateICmpEQ(left, right); break;
        case BinaryOperator::notEqual: result = _builder.CreateICmpNE(left, right); break;
        case BinaryOperator::less: result = _builder.CreateICmpSLT(left, right); break;
        case BinaryOperator::lessEqual: result = _builder.CreateICmpSLE(left, right); break;
        case BinaryOperator::greater: result = _builder.CreateICmpSGT(left, right); break;
        default: result = _builder.CreateICmpSGE(left, right); break;
        }
    } else if (operands == tiger::TypeKind::string) {
        llvm::Type* bytes = _module.getTypes().getBytePointer();
        llvm::Value* left = emitValue(*binary.left, bytes);
        llvm::Value* right = emitValue(*binary.right, bytes);
        const bool equality = binary.op == BinaryOperator::equal || binary.op == BinaryOperator::notEqual;
        llvm::Value* compared = _builder.CreateCall(
            _module.getRuntime(equality ? RuntimeFunction::stringEqual : RuntimeFunction::stringCompare), {left, right});
        llvm::Value* zero = _builder.getInt32(0);
        switch (binary.op) {
        case BinaryOperator::equal: result = _builder.CreateICmpNE(compared, zero); break;
        case BinaryOperator::notEqual: result = _builder.CreateICmpEQ(compared, zero); break;
        case BinaryOperator::less: result = _builder.CreateICmpSLT(compared, zero); break;
        case BinaryOperator::lessEqual: result = _builder.CreateICmpSLE(compared, zero); break;
        case BinaryOperator::greater: result = _builder.CreateICmpSGT(compared, zero); break;
        default: result = _builder.CreateICmpSGE(compared, zero); break;
        }
    } else {
        // Records and arrays are the same value only when they are the same object.
        llvm::Type* bytes = _module.getTypes().getBytePointer();
        llvm::Value* left = emitValue(*binary.left, bytes);
        llvm::Value* right = emitValue(*binary.right, bytes);
        result = binary.op == BinaryOperator::equal ? _builder.CreateICmpEQ(left, right)
                                                    : _builder.CreateICmpNE(left, right);
    }
    return _builder.CreateZExt(result, _builder.getInt32Ty());
}

// `a & b` is `if a then b else 0` and `a | b` is `if a then 1 else b`.
llvm::Value* FunctionEmitter::emitShortCircuit(const tiger::BinaryExpr& binary)
{
    const bool isAnd = binary.op == tiger::BinaryOperator::logicalAnd;
    llvm::Value* left = isTrue(emitValue(*binary.left, _builder.getInt32Ty()));
    llvm::BasicBlock* decided = _builder.GetInsertBlock();
    llvm::BasicBlock* evaluateRight = llvm::BasicBlock::Create(_context, isAnd ? "and.right" : "or.right", _function);
    llvm::BasicBlock* done = llvm::BasicBlock::Create(_context, isAnd ? "and.done" : "or.done", _function);
    if (isAnd)
        _builder.CreateCondBr(left, evaluateRight, done);
    else
        _builder.CreateCondBr(left, done, evaluateRight);

    _builder.SetInsertPoint(evaluateRight);
    llvm::Value* right = emitValue(*binary.right, _builder.getInt32Ty());
    llvm::BasicBlock* rightEnd = _builder.GetInsertBlock();
    _builder.CreateBr(done);

    _builder.SetInsertPoint(done);
    llvm::PHINode* result = _builder.CreatePHI(_builder.getInt32Ty(), 2);
    result->addIncoming(_builder.getInt32(isAnd ? 0 : 1), decided);
    result->addIncoming(right, rightEnd);
    return result;
}

llvm::Value* FunctionEmitter::emitIf(const tiger::IfExpr& conditional)
{
    const bool hasValue = conditional.type->kind != tiger::TypeKind::unit;
    llvm::Type* valueType = hasValue ? _module.getTypes().getValueType(*conditional.type) : nullptr;
    llvm::AllocaInst* result = hasValue ? createEntryAlloca(valueType, "if.value") : nullptr;

    llvm::BasicBlock* thenBlock = llvm::BasicBlock::Create(_context, "then", _function);
    llvm::BasicBlock* elseBlock = conditional.elseBranch ? llvm::BasicBlock::Create(_context, "else", _function) : nullptr;
    llvm::BasicBlock* done = llvm::BasicBlock::Create(_context, "if.done", _function);
    _builder.CreateCondBr(isTrue(emitValue(*conditional.condition, _builder.getInt32Ty())), thenBlock,
                          elseBlock ? elseBlock : done);

    const auto emitBranch = [&](llvm::BasicBlock* block, const tiger::Expr& branch) {
        _builder.SetInsertPoint(block);
        if (hasValue)
            _builder.CreateStore(emitValue(branch, valueType), result);
        else
            emitExpr(branch);
        _builder.CreateBr(done);
    };
    emitBranch(thenBlock, *conditional.thenBranch);
    if (elseBlock)
        emitBranch(elseBlock, *conditional.elseBranch);
    _builder.SetInsertPoint(done);
    return hasValue ? _builder.CreateLoad(valueType, result) : nullptr;
}

void FunctionEmitter::emitWhile(const tiger::WhileExpr& loop)
{
    llvm::BasicBlock* test = llvm::BasicBlock::Create(_context, "while.test", _function);
    llvm::BasicBlock* body = llvm::BasicBlock::Create(_context, "while.body", _function);
    llvm::BasicBlock* done = llvm::BasicBlock::Create(_context, "while.done", _function);
    _loopExits.emplace(&loop, done);
    _builder.CreateBr(test);
    _builder.SetInsertPoint(test);
    _builder.CreateCondBr(isTrue(emitValue(*loop.condition, _builder.getInt32Ty())), body, done);
    _builder.SetInsertPoint(body);
    emitExpr(*loop.body);
    _builder.CreateBr(test);
    _builder.SetInsertPoint(done);
}

// The bounds are evaluated once, and the test for the last round comes after the body, so a loop
// up to the largest integer ends instead of wrapping around.
void FunctionEmitter::emitFor(const tiger::ForExpr& loop)
{
    llvm::Type* int32 = _builder.getInt32Ty();
    llvm::Value* counter = declareVariable(*loop.variable);
    llvm::Value* low = emitValue(*loop.low, int32);
    llvm::Value* high = emitValue(*loop.high, int32);
    _builder.CreateStore(low, counter);

    llvm::BasicBlock* body = llvm::BasicBlock::Create(_context, "for.body", _function);
    llvm::BasicBlock* next = llvm::BasicBlock::Create(_context, "for.next", _function);
    llvm::BasicBlock* done = llvm::BasicBlock::Create(_context, "for.done", _function);
    _loopExits.emplace(&loop, done);
    _builder.CreateCondBr(_builder.CreateICmpSLE(low, high), body, done);

    _builder.SetInsertPoint(body);
    emitExpr(*loop.body);
    llvm::Value* current = _builder.CreateLoad(int32, counter);
    _builder.CreateCondBr(_builder.CreateICmpEQ(current, high), done, next);

    _builder.SetInsertPoint(next);
    _builder.CreateStore(_builder.CreateAdd(current, _builder.getInt32(1)), counter);
    _builder.CreateBr(body);
    _builder.SetInsertPoint(done);
}

llvm::Value* FunctionEmitter::emitLet(const tiger::LetExpr& let)
{
    for (const tiger::Decl* decl : let.decls) {
        if (decl->kind != tiger::DeclKind::variable)
            continue; // types need no code, and functions are emitted on their own
        const auto& variable = decl->as<tiger::VarDecl>();
        llvm::Value* value = emitValue(*variable.init, _module.getTypes().getValueType(*variable.type));
        _builder.CreateStore(value, declareVariable(variable));
    }
    return emitExpr(*let.body);
}

llvm::Value* FunctionEmitter::emitRecord(const tiger::RecordExpr& record)
{
    TypeMapper& types = _module.getTypes();
    llvm::StructType* layout = types.getRecordStruct(*record.recordType);
    const llvm::DataLayout& data = _module.getModule().getDataLayout();
    llvm::Value* size = llvm::ConstantInt::get(data.getIntPtrType(_context), data.getTypeAllocSize(layout));
    llvm::Value* allocated = _builder.CreateCall(_module.getRuntime(RuntimeFunction::alloc), {size});
    llvm::Value* object = _builder.CreateBitCast(allocated, layout->getPointerTo());
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        llvm::Value* value = emitValue(*record.fields[i].value, layout->getElementType(i));
        _builder.CreateStore(value, _builder.CreateStructGEP(layout, object, i));
    }
    return object;
}

llvm::Value* FunctionEmitter::emitArray(const tiger::ArrayExpr& array)
{
    TypeMapper& types = _module.getTypes();
    llvm::Value* size = emitValue(*array.size, _builder.getInt32Ty());
    const bool ofIntegers = array.arrayType->element->kind == tiger::TypeKind::integer;
    llvm::Type* initType = ofIntegers ? static_cast<llvm::Type*>(_builder.getInt32Ty()) : types.getBytePointer();
    llvm::Value* init = emitValue(*array.init, initType);
    llvm::Value* created = _builder.CreateCall(
        _module.getRuntime(ofIntegers ? RuntimeFunction::newIntArray : RuntimeFunction::newPointerArray),
        {size, init, _module.getPlace(array.range)});
    return _builder.CreateBitCast(created, types.getArrayStruct(*array.arrayType)->getPointerTo());
}

// ---- places -----------------------------------------------------------------------------------

llvm::Value* FunctionEmitter::emitAddress(const tiger::Expr& lvalue)
{
    TypeMapper& types = _module.getTypes();
    if (lvalue.kind == tiger::ExprKind::variable)
        return getVariableAddress(*lvalue.as<tiger::VariableExpr>().decl);

    if (lvalue.kind == tiger::ExprKind::field) {
        const auto& field = lvalue.as<tiger::FieldExpr>();
        llvm::StructType* layout = types.getRecordStruct(tiger::asRecord(*field.record->type));
        llvm::Value* object = emitValue(*field.record, layout->getPointerTo());
        llvm::Constant* place = _module.getPlace(field.fieldRange);
        emitCheck(_builder.CreateIsNull(object),
                  [&] { _builder.CreateCall(_module.getRuntime(RuntimeFunction::errorNil), {place}); });
        return _builder.CreateStructGEP(layout, object, field.fieldIndex);
    }

    const auto& subscript = lvalue.as<tiger::SubscriptExpr>();
    llvm::StructType* layout = types.getArrayStruct(tiger::asArray(*subscript.array->type));
    llvm::Value* array = emitValue(*subscript.array, layout->getPointerTo());
    llvm::Value* index = emitValue(*subscript.index, _builder.getInt32Ty());
    llvm::Value* length = _builder.CreateLoad(_builder.getInt32Ty(), _builder.CreateStructGEP(layout, array, 0), "length");
    llvm::Constant* place = _module.getPlace(subscript.index->range);
    // One unsigned comparison rejects negative indices too.
    emitCheck(_builder.CreateICmpUGE(index, length), [&] {
        _builder.CreateCall(_module.getRuntime(RuntimeFunction::errorIndex), {place, index, length});
    });
    return _builder.CreateInBoundsGEP(layout, array, {_builder.getInt32(0), _builder.getInt32(1), index});
}

llvm::Value* FunctionEmitter::declareVariable(const tiger::VarDecl& variable)
{
    llvm::Value* address =
        variable.escapes
            ? _builder.CreateStructGEP(_module.getFrameType(_decl), _frame, _module.getFrames().getSlot(variable),
                                       std::string(variable.name.getName()))
            : createEntryAlloca(_module.getTypes().getValueType(*variable.type), std::string(variable.name.getName()));
    _variables[&variable] = address;
    return address;
}

llvm::Value* FunctionEmitter::getVariableAddress(const tiger::VarDecl& variable)
{
    if (variable.owner == &_decl)
        return _variables.at(&variable);
    return _builder.CreateStructGEP(_module.getFrameType(*variable.owner), getFrame(*variable.owner),
                                    _module.getFrames().getSlot(variable));
}

llvm::Value* FunctionEmitter::getFrame(const tiger::FunctionDecl& owner)
{
    if (&owner == &_decl)
        return _frame;
    llvm::Value* frame = _staticLink;
    for (const tiger::FunctionDecl* current = _decl.parent; current != &owner; current = current->parent) {
        llvm::StructType* layout = _module.getFrameType(*current);
        llvm::Value* typed = _builder.CreateBitCast(frame, layout->getPointerTo());
        frame = _builder.CreateLoad(_module.getTypes().getBytePointer(), _builder.CreateStructGEP(layout, typed, 0));
    }
    return _builder.CreateBitCast(frame, _module.getFrameType(owner)->getPointerTo());
}

llvm::Value* FunctionEmitter::getStaticLinkFor(const tiger::FunctionDecl& callee)
{
    return _builder.CreateBitCast(getFrame(*callee.parent), _module.getTypes().getBytePointer());
}

// ---- helpers ----------------------------------------------------------------------------------

void FunctionEmitter::emitCheck(llvm::Value* failed, const std::function<void()>& reportFailure)
{
    llvm::BasicBlock* failure = llvm::BasicBlock::Create(_context, "check.failed", _function);
    llvm::BasicBlock* passed = llvm::BasicBlock::Create(_context, "check.passed", _function);
    llvm::MDNode* rarely = llvm::MDBuilder(_context).createBranchWeights(1, std::numeric_limits<std::int32_t>::max());
    _builder.CreateCondBr(failed, failure, passed, rarely);
    _builder.SetInsertPoint(failure);
    reportFailure();
    _builder.CreateUnreachable();
    _builder.SetInsertPoint(passed);
}

llvm::AllocaInst* FunctionEmitter::createEntryAlloca(llvm::Type* type, const llvm::Twine& name)
{
    llvm::BasicBlock& entry = _function->getEntryBlock();
    llvm::IRBuilder<> atEntry(&entry, entry.begin());
    return atEntry.CreateAlloca(type, nullptr, name);
}

// nil is a null i8* until it meets the record type it stands for.
llvm::Value* FunctionEmitter::convert(llvm::Value* value, llvm::Type* wanted)
{
    if (!value || value->getType() == wanted)
        return value;
    return _builder.CreatePointerCast(value, wanted);
}

llvm::Value* FunctionEmitter::isTrue(llvm::Value* integer)
{
    return _builder.CreateICmpNE(integer, _builder.getInt32(0));
}

void FunctionEmitter::continueInDeadBlock()
{
    _builder.SetInsertPoint(llvm::BasicBlock::Create(_context, "after.break", _function));
}
