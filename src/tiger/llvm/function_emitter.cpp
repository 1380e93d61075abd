/*
 * Emits one Tiger function's body as LLVM IR into the function ModuleSymbols declared for it. emit
 * creates a prologue and a body block, binds the parameters, emits the body expression recursively
 * and returns its value. Frames, slot addresses and casts that must dominate every use are
 * appended to the prologue, which is finally merged into the body's start. Non-escaping variables
 * are per-block values in _locals, whose blocks are sealed once all their predecessors exist.
 * Escaping ones live in frame slots reached through static links. Nil, index and division checks
 * call the runtime with the source place.
 */
#include "function_emitter.h"

#include "module_symbols.h"
#include "syntax_tree.h"
#include "types.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Module.h>
#include <llvm/Transforms/Utils/Local.h>

#include <vector>

FunctionEmitter::FunctionEmitter(ModuleSymbols& symbols, const tiger::FunctionDecl& function)
    : _symbols(symbols), _decl(function), _function(symbols.getFunction(function)),
      _context(symbols.getModule().getContext()), _builder(_context)
{
}

void FunctionEmitter::emit()
{
    // The prologue is the first block and never gets a terminator, so builders that append to it
    // always add code ahead of the whole body.
    _prologue = createBlock();
    _builder.SetInsertPoint(createBlock());
    // Nothing flows into the body but the arguments.
    _locals.seal(_builder.GetInsertBlock());
    // Argument 0 is the static link; the program's main has neither.
    for (std::size_t i = 0; i < _decl.parameters.size(); ++i)
        defineVariable(*_decl.parameters[i], _function->getArg(i + 1));

    llvm::Type* resultType = _function->getReturnType();
    // A void function's body is emitted only for its effects. Otherwise the value is cast to the
    // return type, which turns a nil result into the result's pointer type.
    llvm::Value* result = resultType->isVoidTy() ? emitExpr(*_decl.body) : emitValue(*_decl.body, resultType);
    if (resultType->isVoidTy())
        _builder.CreateRetVoid();
    else
        _builder.CreateRet(result);
    // Nothing branches to the body, so the prologue can become its start.
    llvm::BasicBlock* body = _prologue->getNextNode();
    // Splicing puts the prologue's allocas, slot addresses and casts ahead of the body's first
    // instruction, so each dominates all its uses. The emptied prologue is then erased, and the
    // body becomes the entry block.
    body->getInstList().splice(body->begin(), _prologue->getInstList());
    _prologue->eraseFromParent();
    // Runs after the merge, so the block it skips is the real entry.
    removeForwardingBlocks();
}

// A block that only jumps on (a loop's exit just before another loop, code after a break) costs
// the printed module a label and a branch; its predecessors can jump to where it leads.
void FunctionEmitter::removeForwardingBlocks()
{
    // The entry block is skipped, and the early-increment range lets a folded block be erased
    // without breaking the loop. Only blocks whose first instruction is an unconditional branch
    // are offered to the utility, which folds a block into its successor where that is possible.
    for (llvm::BasicBlock& block : llvm::make_early_inc_range(llvm::drop_begin(*_function))) {
        auto* jump = llvm::dyn_cast<llvm::BranchInst>(&block.front());
        if (jump && jump->isUnconditional())
            llvm::TryToSimplifyUncondBranchFromEmptyBlock(&block);
    }
}

// ---- expressions ------------------------------------------------------------------------------

llvm::Value* FunctionEmitter::emitValue(const tiger::Expr& expr, llvm::Type* wanted)
{
    // convert leaves a missing (unit) value, or one already of the wanted type, as it is. Any
    // other value gets a pointer cast.
    return convert(emitExpr(expr), wanted);
}

llvm::Value* FunctionEmitter::emitExpr(const tiger::Expr& expr)
{
    using tiger::ExprKind;
    TypeMapper& types = _symbols.getTypes();
    llvm::Type* int32 = _builder.getInt32Ty();
    switch (expr.kind) {
    case ExprKind::nil:
        return llvm::ConstantPointerNull::get(types.getBytePointer());
    case ExprKind::integer:
        // The value is passed as its 32-bit unsigned pattern, so the constant keeps the same
        // two's-complement bits.
        return _builder.getInt32(static_cast<std::uint32_t>(expr.as<tiger::IntegerExpr>().value));
    case ExprKind::string:
        return _symbols.getString(expr.as<tiger::StringExpr>().value);
    case ExprKind::variable:
        return readVariable(*expr.as<tiger::VariableExpr>().decl);
    case ExprKind::field:
    case ExprKind::subscript:
        // Fields and subscripts load from the checked address emitAddress returns, using the type
        // the expression has.
        return _builder.CreateLoad(types.getValueType(*expr.type), emitAddress(expr));
    case ExprKind::call:
        return emitCall(expr.as<tiger::CallExpr>());
    case ExprKind::binary:
        return emitBinary(expr.as<tiger::BinaryExpr>());
    case ExprKind::negate:
        // Negation is 0 minus the operand, which wraps for the smallest integer just as
        // subtraction does.
        return _builder.CreateSub(_builder.getInt32(0), emitValue(*expr.as<tiger::NegateExpr>().operand, int32));
    case ExprKind::record:
        return emitRecord(expr.as<tiger::RecordExpr>());
    case ExprKind::array:
        return emitArray(expr.as<tiger::ArrayExpr>());
    case ExprKind::sequence: {
        llvm::Value* last = nullptr;
        for (const tiger::Expr* item : expr.as<tiger::SequenceExpr>().exprs)
            last = emitExpr(*item);
        // A unit sequence yields no value, even when its last item had one.
        return expr.type->kind == tiger::TypeKind::unit ? nullptr : last;
    }
    case ExprKind::assign: {
        const auto& assign = expr.as<tiger::AssignExpr>();
        // A variable target goes through assignVariable, which writes its frame slot or a new
        // local value. Fields and subscripts are stored through their checked address.
        if (assign.target->kind == ExprKind::variable) {
            const tiger::VarDecl& variable = *assign.target->as<tiger::VariableExpr>().decl;
            assignVariable(variable, emitValue(*assign.value, types.getValueType(*variable.type)));
            return nullptr;
        }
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
        // The loop must have registered its exit before its body was emitted, which emitWhile and
        // emitFor do.
        _builder.CreateBr(_loopExits.at(expr.as<tiger::BreakExpr>().loop));
        // Code after a break goes into a fresh block with no predecessors, so the builder has
        // somewhere to write after the terminator.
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
        // A library callee is matched to its runtime function by name. Each argument is cast to
        // that function's parameter type, and runtime functions that take a place get the call's
        // source range as a final argument.
        const std::optional<RuntimeFunction> runtime = runtime_functions::findLibraryFunction(callee.name.getName());
        llvm::Function* function = _symbols.getRuntime(*runtime);
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
            arguments.push_back(emitValue(*call.arguments[i], function->getArg(i)->getType()));
        if (runtime_functions::takesPlace(*runtime))
            arguments.push_back(_symbols.getPlace(call.range));
        llvm::Value* result = _builder.CreateCall(function, arguments);
        return function->getReturnType()->isVoidTy() ? nullptr : result;
    }

    llvm::Function* function = _symbols.getFunction(callee);
    // User functions take the frame of the callee's enclosing function as argument 0. When the
    // callee is nested in the caller, this makes the caller allocate its own frame. Primitives
    // take no static link.
    if (callee.origin != tiger::FunctionOrigin::primitive)
        arguments.push_back(getFrame(*callee.parent));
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
        // As a value, the result is an int32: the decided constant or the right operand's own
        // value.
        return emitShortCircuit(binary, false);
    case BinaryOperator::equal:
    case BinaryOperator::notEqual:
    case BinaryOperator::less:
    case BinaryOperator::lessEqual:
    case BinaryOperator::greater:
    case BinaryOperator::greaterEqual:
        // Comparisons yield an i1, widened to 0 or 1.
        return _builder.CreateZExt(emitComparison(binary), _builder.getInt32Ty());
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
        // Only divide is left to reach this case.
        return emitDivision(left, right, binary.range);
    }
}

llvm::Value* FunctionEmitter::emitDivision(llvm::Value* dividend, llvm::Value* divisor, const tiger::SourceRange& range)
{
    // Dividing by a constant other than zero cannot fail.
    auto* constant = llvm::dyn_cast<llvm::ConstantInt>(divisor);
    // A divisor that is not a constant, or is the constant zero, gets its runtime check emitted
    // before the division.
    if (!constant || constant->isZero())
        emitCheck(RuntimeFunction::checkDivision, {_symbols.getPlace(range), divisor});
    // The smallest integer divided by -1 overflows; it wraps to itself like every other overflow,
    // which is what negation gives.
    llvm::Value* byMinusOne = _builder.CreateICmpEQ(divisor, _builder.getInt32(static_cast<std::uint32_t>(-1)));
    // Dividing by 1 instead of -1 keeps the sdiv away from its one overflowing case, which LLVM
    // leaves undefined; the outer select then yields 0 minus the dividend. Example: -2147483648 /
    // -1 divides by 1, and the select gives 0 - (-2147483648), which wraps to -2147483648. 7 / -1
    // gives -7 the same way.
    llvm::Value* safeDivisor = _builder.CreateSelect(byMinusOne, _builder.getInt32(1), divisor);
    llvm::Value* quotient = _builder.CreateSDiv(dividend, safeDivisor);
    return _builder.CreateSelect(byMinusOne, _builder.CreateSub(_builder.getInt32(0), dividend), quotient);
}

llvm::Value* FunctionEmitter::emitComparison(const tiger::BinaryExpr& binary)
{
    using tiger::BinaryOperator;
    // A nil operand carries no type worth comparing by, so the other side's type decides how the
    // two are compared.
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
        llvm::Type* bytes = _symbols.getTypes().getBytePointer();
        llvm::Value* left = emitValue(*binary.left, bytes);
        llvm::Value* right = emitValue(*binary.right, bytes);
        const bool equality = binary.op == BinaryOperator::equal || binary.op == BinaryOperator::notEqual;
        // For = and <>, stringEqual's result counts as true when it is not zero. The ordering
        // operators read stringCompare's result by its sign against zero.
        llvm::Value* compared = _builder.CreateCall(
            _symbols.getRuntime(equality ? RuntimeFunction::stringEqual : RuntimeFunction::stringCompare), {left, right});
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
        // Records and arrays are the same value only when they are the same object. Both sides
        // have one type, unless one is nil, which takes the other's.
        const tiger::Expr& typed = binary.left->type->kind == tiger::TypeKind::nil ? *binary.right : *binary.left;
        llvm::Type* pointer = _symbols.getTypes().getValueType(*typed.type);
        llvm::Value* left = emitValue(*binary.left, pointer);
        llvm::Value* right = emitValue(*binary.right, pointer);
        result = binary.op == BinaryOperator::equal ? _builder.CreateICmpEQ(left, right)
                                                    : _builder.CreateICmpNE(left, right);
    }
    return result;
}

// `a & b` is `if a then b else 0` and `a | b` is `if a then 1 else b`. As a condition only truth
// matters, so the right operand's value needs no widening to an integer. A harmless right operand is
// evaluated either way and chosen with a select, which saves two blocks.
llvm::Value* FunctionEmitter::emitShortCircuit(const tiger::BinaryExpr& binary, bool asCondition)
{
    const bool isAnd = binary.op == tiger::BinaryOperator::logicalAnd;
    llvm::Type* resultType = asCondition ? _builder.getInt1Ty() : _builder.getInt32Ty();
    // The value the left operand decides on its own: 0 for and when the left is false, 1 for or
    // when it is true.
    llvm::Constant* decidedValue = llvm::ConstantInt::get(resultType, isAnd ? 0 : 1);
    const auto emitRight = [&] {
        return asCondition ? emitCondition(*binary.right) : emitValue(*binary.right, resultType);
    };
    // The left operand may emit blocks of its own, so the block it ends in is only taken after it
    // is emitted.
    llvm::Value* left = emitCondition(*binary.left);
    // Example: for `a & b` with both parts harmless, both are computed and select(a, b, 0) chooses
    // between them, with no branch.
    if (isHarmless(*binary.right)) {
        llvm::Value* right = emitRight();
        return isAnd ? _builder.CreateSelect(left, right, decidedValue) : _builder.CreateSelect(left, decidedValue, right);
    }
    // The block the condition ended in is the phi's incoming edge when the right operand is
    // skipped.
    llvm::BasicBlock* decided = _builder.GetInsertBlock();
    llvm::BasicBlock* evaluateRight = createBlock();
    llvm::BasicBlock* done = createBlock();
    _builder.CreateCondBr(left, isAnd ? evaluateRight : done, isAnd ? done : evaluateRight);

    enterSealed(evaluateRight);
    llvm::Value* right = emitRight();
    // Taken after the right operand, since a nested short circuit or call may have left the
    // builder in another block.
    llvm::BasicBlock* rightEnd = _builder.GetInsertBlock();
    _builder.CreateBr(done);

    enterSealed(done);
    llvm::PHINode* result = _builder.CreatePHI(resultType, 2);
    result->addIncoming(decidedValue, decided);
    result->addIncoming(right, rightEnd);
    return result;
}

// Harmless means the expression can be evaluated even when its value is then thrown away: no call,
// no check, no store. Any kind not listed, such as a call, field, subscript or let, counts as not
// harmless.
bool FunctionEmitter::isHarmless(const tiger::Expr& expr)
{
    using tiger::ExprKind;
    switch (expr.kind) {
    case ExprKind::nil:
    case ExprKind::integer:
    case ExprKind::string:
    case ExprKind::variable:
        return true;
    case ExprKind::negate:
        return isHarmless(*expr.as<tiger::NegateExpr>().operand);
    case ExprKind::binary: {
        const auto& binary = expr.as<tiger::BinaryExpr>();
        // Division can fail, and comparing strings calls the runtime.
        if (binary.op == tiger::BinaryOperator::divide || binary.left->type->kind == tiger::TypeKind::string ||
            binary.right->type->kind == tiger::TypeKind::string)
            return false;
        return isHarmless(*binary.left) && isHarmless(*binary.right);
    }
    default:
        return false;
    }
}

llvm::Value* FunctionEmitter::emitCondition(const tiger::Expr& expr)
{
    // Comparisons and short circuits yield an i1 directly. Anything else is compared with zero,
    // which avoids emitting a widening followed by a test.
    if (expr.kind == tiger::ExprKind::binary) {
        const auto& binary = expr.as<tiger::BinaryExpr>();
        switch (binary.op) {
        case tiger::BinaryOperator::logicalAnd:
        case tiger::BinaryOperator::logicalOr:
            return emitShortCircuit(binary, true);
        case tiger::BinaryOperator::equal:
        case tiger::BinaryOperator::notEqual:
        case tiger::BinaryOperator::less:
        case tiger::BinaryOperator::lessEqual:
        case tiger::BinaryOperator::greater:
        case tiger::BinaryOperator::greaterEqual:
            return emitComparison(binary);
        default:
            break;
        }
    }
    return isTrue(emitValue(expr, _builder.getInt32Ty()));
}

llvm::Value* FunctionEmitter::emitIf(const tiger::IfExpr& conditional)
{
    // A unit if makes no phi. A valued one collects one incoming value from the end of each
    // emitted branch.
    const bool hasValue = conditional.type->kind != tiger::TypeKind::unit;
    llvm::Type* valueType = hasValue ? _symbols.getTypes().getValueType(*conditional.type) : nullptr;

    llvm::Value* condition = emitCondition(*conditional.condition);
    llvm::BasicBlock* thenBlock = createBlock();
    // Without an else, the false edge goes straight to done.
    llvm::BasicBlock* elseBlock = conditional.elseBranch ? createBlock() : nullptr;
    llvm::BasicBlock* done = createBlock();
    branch(condition, thenBlock, elseBlock ? elseBlock : done);

    std::vector<std::pair<llvm::Value*, llvm::BasicBlock*>> results;
    const auto emitBranch = [&](llvm::BasicBlock* block, const tiger::Expr& branch) {
        enterSealed(block);
        if (hasValue) {
            llvm::Value* value = emitValue(branch, valueType);
            // The block the branch ended in is recorded, not its first block, since a nested if or
            // loop moves the builder on.
            results.emplace_back(value, _builder.GetInsertBlock());
        } else {
            emitExpr(branch);
        }
        _builder.CreateBr(done);
    };
    emitBranch(thenBlock, *conditional.thenBranch);
    if (elseBlock)
        emitBranch(elseBlock, *conditional.elseBranch);
    // done is sealed only after every branch has jumped to it.
    enterSealed(done);
    if (!hasValue)
        return nullptr;
    llvm::PHINode* result = _builder.CreatePHI(valueType, 2);
    for (const auto& [value, block] : results)
        result->addIncoming(value, block);
    return result;
}

void FunctionEmitter::emitWhile(const tiger::WhileExpr& loop)
{
    llvm::BasicBlock* test = createBlock();
    llvm::BasicBlock* body = createBlock();
    llvm::BasicBlock* done = createBlock();
    // The exit is registered before the body is emitted, so every break inside finds it.
    _loopExits.emplace(&loop, done);
    _builder.CreateBr(test);
    // The test is entered without sealing, because the back edge from the body does not exist yet.
    _builder.SetInsertPoint(test);
    branch(emitCondition(*loop.condition), body, done);
    enterSealed(body);
    emitExpr(*loop.body);
    _builder.CreateBr(test);
    // The way back to the test and every break are known only now.
    _locals.seal(test);
    enterSealed(done);
}

// The bounds are evaluated once, and the test for the last round comes after the body, so a loop
// up to the largest integer ends instead of wrapping around.
void FunctionEmitter::emitFor(const tiger::ForExpr& loop)
{
    llvm::Type* int32 = _builder.getInt32Ty();
    llvm::Value* low = emitValue(*loop.low, int32);
    llvm::Value* high = emitValue(*loop.high, int32);
    // The variable is set to low before the first test, in the block the loop is entered from.
    defineVariable(*loop.variable, low);

    llvm::BasicBlock* body = createBlock();
    llvm::BasicBlock* done = createBlock();
    _loopExits.emplace(&loop, done);
    // Example: low 5 and high 3 go straight to done. Constant bounds fold this test into a single
    // branch.
    branch(_builder.CreateICmpSLE(low, high), body, done);

    // The body is entered unsealed, because its back edge from its own end is still to come.
    _builder.SetInsertPoint(body);
    emitExpr(*loop.body);
    // Counting on before the test saves the loop a block; after the last round the variable is out
    // of scope, so its wrapped-around value is never seen.
    llvm::Value* current = readVariable(*loop.variable);
    assignVariable(*loop.variable, _builder.CreateAdd(current, _builder.getInt32(1)));
    // The test compares the value from before the increment with high. Example: low = high =
    // 2147483647 runs the body once; the increment wraps to -2147483648, but current equals high,
    // so the loop ends.
    _builder.CreateCondBr(_builder.CreateICmpEQ(current, high), done, body);
    // Both ways into the body, from the entry and from its own end, exist now.
    _locals.seal(body);
    enterSealed(done);
}

llvm::Value* FunctionEmitter::emitLet(const tiger::LetExpr& let)
{
    // Variables are defined in declaration order, so each initialiser sees the variables declared
    // before it. The let's value is its body's.
    for (const tiger::Decl* decl : let.decls) {
        if (decl->kind != tiger::DeclKind::variable)
            continue; // types need no code, and functions are emitted on their own
        const auto& variable = decl->as<tiger::VarDecl>();
        defineVariable(variable, emitValue(*variable.init, _symbols.getTypes().getValueType(*variable.type)));
    }
    return emitExpr(*let.body);
}

llvm::Value* FunctionEmitter::emitRecord(const tiger::RecordExpr& record)
{
    TypeMapper& types = _symbols.getTypes();
    llvm::StructType* layout = types.getRecordStruct(*record.recordType);
    const llvm::DataLayout& data = _symbols.getModule().getDataLayout();
    // The allocation size is the struct's alloc size in the module's data layout, passed as a
    // pointer-sized integer.
    llvm::Value* size = llvm::ConstantInt::get(data.getIntPtrType(_context), data.getTypeAllocSize(layout));
    llvm::Value* allocated = _builder.CreateCall(_symbols.getRuntime(RuntimeFunction::alloc), {size});
    llvm::Value* object = _builder.CreateBitCast(allocated, layout->getPointerTo());
    // Field i is stored into struct element i, so record.fields must be in the layout's element
    // order. Each value is cast to its element's type, which turns nil into the field's pointer
    // type.
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        llvm::Value* value = emitValue(*record.fields[i].value, layout->getElementType(i));
        _builder.CreateStore(value, _builder.CreateStructGEP(layout, object, i));
    }
    return object;
}

llvm::Value* FunctionEmitter::emitArray(const tiger::ArrayExpr& array)
{
    TypeMapper& types = _symbols.getTypes();
    llvm::Value* size = emitValue(*array.size, _builder.getInt32Ty());
    const bool ofIntegers = array.arrayType->element->kind == tiger::TypeKind::integer;
    // Integer arrays are filled from an int32. Every other element kind reaches the runtime as an
    // i8* pointer.
    llvm::Type* initType = ofIntegers ? static_cast<llvm::Type*>(_builder.getInt32Ty()) : types.getBytePointer();
    llvm::Value* init = emitValue(*array.init, initType);
    llvm::Value* created = _builder.CreateCall(
        _symbols.getRuntime(ofIntegers ? RuntimeFunction::newIntArray : RuntimeFunction::newPointerArray),
        {size, init, _symbols.getPlace(array.range)});
    // The runtime's result is cast to a pointer to the array type's struct.
    return _builder.CreateBitCast(created, types.getArrayStruct(*array.arrayType)->getPointerTo());
}

// ---- places -----------------------------------------------------------------------------------

llvm::Value* FunctionEmitter::emitAddress(const tiger::Expr& lvalue)
{
    TypeMapper& types = _symbols.getTypes();
    if (lvalue.kind == tiger::ExprKind::variable)
        return getVariableAddress(*lvalue.as<tiger::VariableExpr>().decl);

    if (lvalue.kind == tiger::ExprKind::field) {
        const auto& field = lvalue.as<tiger::FieldExpr>();
        llvm::StructType* layout = types.getRecordStruct(tiger::asRecord(*field.record->type));
        // The record is nil-checked at the field name's range before the field address is formed.
        llvm::Value* object = emitValue(*field.record, layout->getPointerTo());
        emitCheck(RuntimeFunction::checkNil, {_symbols.getPlace(field.fieldRange), getRecordBytes(object)});
        return _builder.CreateStructGEP(layout, object, field.fieldIndex);
    }

    const auto& subscript = lvalue.as<tiger::SubscriptExpr>();
    llvm::StructType* layout = types.getArrayStruct(tiger::asArray(*subscript.array->type));
    llvm::Value* array = emitValue(*subscript.array, layout->getPointerTo());
    llvm::Value* index = emitValue(*subscript.index, _builder.getInt32Ty());
    // Element 0 of the array struct holds the length and element 1 the elements. The index is
    // checked against the length before the element address is formed.
    llvm::Value* length = _builder.CreateLoad(_builder.getInt32Ty(), getLengthAddress(layout, array));
    emitCheck(RuntimeFunction::checkIndex, {_symbols.getPlace(subscript.index->range), index, length});
    return _builder.CreateInBoundsGEP(layout, array, {_builder.getInt32(0), _builder.getInt32(1), index});
}

// An array's length never changes, so one address serves every subscript of that array value.
llvm::Value* FunctionEmitter::getLengthAddress(llvm::StructType* layout, llvm::Value* array)
{
    // Cached by the array value, not by the variable: a value loaded again from a frame slot is a
    // new value and gets its own address.
    if (auto found = _lengthAddresses.find(array); found != _lengthAddresses.end())
        return found->second;
    llvm::IRBuilder<> atDefinition(_context);
    // A constant has no definition to follow, so its address is built at the current point and is
    // not cached.
    if (!positionAfterDefinition(atDefinition, array))
        return _builder.CreateStructGEP(layout, array, 0);
    llvm::Value* address = atDefinition.CreateStructGEP(layout, array, 0);
    _lengthAddresses.emplace(array, address);
    return address;
}

// The nil check takes the record as bytes; one cast serves every field access of that record value.
llvm::Value* FunctionEmitter::getRecordBytes(llvm::Value* record)
{
    llvm::Type* bytes = _symbols.getTypes().getBytePointer();
    if (auto found = _recordBytes.find(record); found != _recordBytes.end())
        return found->second;
    llvm::IRBuilder<> atDefinition(_context);
    // As with lengths, a constant record gets its cast at the current point, uncached.
    if (!positionAfterDefinition(atDefinition, record))
        return convert(record, bytes);
    llvm::Value* cast = atDefinition.CreatePointerCast(record, bytes);
    _recordBytes.emplace(record, cast);
    return cast;
}

// Right after the instruction or in the prologue, where what is made dominates every use of the
// value; false for a constant, which needs no place.
bool FunctionEmitter::positionAfterDefinition(llvm::IRBuilder<>& builder, llvm::Value* value)
{
    if (auto* definition = llvm::dyn_cast<llvm::Instruction>(value)) {
        llvm::BasicBlock* block = definition->getParent();
        // Phis are added at a block's start later on, so after them is after every phi.
        llvm::Instruction* next =
            llvm::isa<llvm::PHINode>(definition) ? block->getFirstNonPHI() : definition->getNextNode();
        // No next instruction means the definition is the last one in a block still being built,
        // so the builder appends at that block's end.
        if (next)
            builder.SetInsertPoint(next);
        else
            builder.SetInsertPoint(block);
        return true;
    }
    if (llvm::isa<llvm::Argument>(value)) {
        // Arguments exist from the start, so the prologue serves them, and it ends up at the front
        // of the entry block.
        builder.SetInsertPoint(_prologue);
        return true;
    }
    return false;
}

// Variables a nested function uses live in the frame, where it reaches them; the others are values.
void FunctionEmitter::defineVariable(const tiger::VarDecl& variable, llvm::Value* value)
{
    // Defining and assigning are one step here: both set the variable's current value.
    assignVariable(variable, value);
}

void FunctionEmitter::assignVariable(const tiger::VarDecl& variable, llvm::Value* value)
{
    // An escaping variable is stored to its frame slot. Any other variable takes the value as its
    // current one in the current block.
    if (variable.escapes)
        _builder.CreateStore(value, getVariableAddress(variable));
    else
        _locals.write(variable, _builder.GetInsertBlock(), value);
}

llvm::Value* FunctionEmitter::readVariable(const tiger::VarDecl& variable)
{
    llvm::Type* type = _symbols.getTypes().getValueType(*variable.type);
    if (variable.escapes)
        return _builder.CreateLoad(type, getVariableAddress(variable));
    // _locals resolves a local read from the current block, using the variable's mapped type.
    return _locals.read(variable, type, _builder.GetInsertBlock());
}

// Made once, in the prologue, however often the function reads or writes the variable.
llvm::Value* FunctionEmitter::getVariableAddress(const tiger::VarDecl& variable)
{
    if (auto found = _frameSlots.find(&variable); found != _frameSlots.end())
        return found->second;
    llvm::Value* frame = getFrame(*variable.owner);
    llvm::IRBuilder<> atPrologue(_prologue);
    // The slot index comes from FrameLayout, so it is 1 or more; slot 0 holds the static link.
    llvm::Value* address = atPrologue.CreateStructGEP(_symbols.getFrameType(*variable.owner), frame,
                                                      _symbols.getFrames().getSlot(variable));
    _frameSlots.emplace(&variable, address);
    return address;
}

// A function gets a frame only when a nested function needs it: for the variables it shares, or
// as the static link of a nested function it calls.
llvm::Value* FunctionEmitter::getFrame(const tiger::FunctionDecl& owner)
{
    if (auto found = _frames.find(&owner); found != _frames.end())
        return found->second;
    llvm::IRBuilder<> atPrologue(_prologue);
    llvm::Value* frame = nullptr;
    // The function's own frame is an alloca in the prologue. A nested function also stores its
    // incoming static link in slot 0, which lets its own nested functions climb further out.
    if (&owner == &_decl) {
        llvm::StructType* layout = _symbols.getFrameType(_decl);
        frame = atPrologue.CreateAlloca(layout);
        if (_decl.parent)
            atPrologue.CreateStore(_function->getArg(0), atPrologue.CreateStructGEP(layout, frame, 0));
    } else if (&owner == _decl.parent) {
        // The parent's frame is the static link argument itself.
        frame = _function->getArg(0);
    } else {
        // Each frame's slot 0 is its function's static link, the frame of the function around it.
        const tiger::FunctionDecl* inner = _decl.parent;
        // Example: in h, nested in g, which is nested in f, f's frame is wanted. inner becomes g,
        // whose frame is h's argument 0, and slot 0 of g's frame holds f's frame. The loop
        // requires owner to be one of this function's ancestors.
        while (inner->parent != &owner)
            inner = inner->parent;
        // The recursive call appends its prologue code before the load below is created, so the
        // operand precedes its use.
        llvm::Value* innerFrame = getFrame(*inner);
        frame = atPrologue.CreateLoad(_symbols.getFrameType(owner)->getPointerTo(),
                                      atPrologue.CreateStructGEP(_symbols.getFrameType(*inner), innerFrame, 0));
    }
    // Cached, so each frame is allocated or loaded only once per function.
    _frames.emplace(&owner, frame);
    return frame;
}

// ---- helpers ----------------------------------------------------------------------------------

void FunctionEmitter::emitCheck(RuntimeFunction check, llvm::ArrayRef<llvm::Value*> operands)
{
    // A check is emitted as a plain call; the emitter adds no branch around it.
    _builder.CreateCall(_symbols.getRuntime(check), operands);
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
    // An int32 counts as true when it is not zero.
    return _builder.CreateICmpNE(integer, _builder.getInt32(0));
}

// Bounds and conditions the builder has folded to a constant leave only one way to go.
void FunctionEmitter::branch(llvm::Value* condition, llvm::BasicBlock* ifTrue, llvm::BasicBlock* ifFalse)
{
    // A constant 1 takes ifTrue and any other constant ifFalse, with no conditional branch.
    if (auto* constant = llvm::dyn_cast<llvm::ConstantInt>(condition))
        _builder.CreateBr(constant->isOne() ? ifTrue : ifFalse);
    else
        _builder.CreateCondBr(condition, ifTrue, ifFalse);
}

void FunctionEmitter::continueInDeadBlock()
{
    // The new block is sealed at once, since nothing will ever branch to it.
    enterSealed(createBlock());
}

void FunctionEmitter::enterSealed(llvm::BasicBlock* block)
{
    // Sealing records that every predecessor of the block now exists, before the builder moves
    // into it.
    _locals.seal(block);
    _builder.SetInsertPoint(block);
}

llvm::BasicBlock* FunctionEmitter::createBlock()
{
    // Blocks are appended at the function's end in creation order, which is the order in which
    // they are printed.
    return llvm::BasicBlock::Create(_context, "", _function);
}
