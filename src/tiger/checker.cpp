/*
 * Type-checks a parsed Tiger program in one recursive walk. It writes types, resolved declarations
 * and name uses back into the tree, and reports errors through the Program. Names resolve through
 * two tables indexed by symbol id, one for values and one for types, plus an undo stack: each
 * binding saves the slot's old value, and closeScope restores back to a mark taken by openScope.
 * Types and functions are checked in batches of consecutive declarations, so members of a batch
 * can refer to one another. Many checks return the invalid type without a new error when an
 * operand is already invalid.
 */
#include "checker.h"

#include "library.h"

namespace tiger {

namespace {

std::string quoted(Symbol name)
{
    return "'" + std::string(name.getName()) + "'";
}

std::string describeType(const Type& type)
{
    return std::string(type.name);
}

// Only records and arrays carry a declaration. For any other type this gives nullptr, and
// describeMismatch then compares names alone.
const TypeDecl* declarationOf(const Type& type)
{
    if (type.isRecord())
        return asRecord(type).decl;
    return type.isArray() ? asArray(type).decl : nullptr;
}

// Two different types can share a name when one hides the other; then the places tell them apart.
std::string describeMismatch(const Type& expected, const Type& found)
{
    const TypeDecl* expectedDecl = declarationOf(expected);
    const TypeDecl* foundDecl = declarationOf(found);
    // For int against string this gives "expected int, found string". Two records that are both
    // named 'list' but come from different declarations get their declaration places added, so the
    // message can tell them apart.
    if (expected.name != found.name || !expectedDecl || !foundDecl)
        return "expected " + describeType(expected) + ", found " + describeType(found);
    return "expected " + describeType(expected) + " (declared at " + formatLocation(expectedDecl->nameRange) +
           "), found " + describeType(found) + " (declared at " + formatLocation(foundDecl->nameRange) + ")";
}

bool isComparisonForOrder(BinaryOperator op)
{
    return op == BinaryOperator::less || op == BinaryOperator::lessEqual || op == BinaryOperator::greater ||
           op == BinaryOperator::greaterEqual;
}

bool isEquality(BinaryOperator op)
{
    return op == BinaryOperator::equal || op == BinaryOperator::notEqual;
}

} // namespace

Checker::Checker(Program& program)
    : _program(program),
      _int(program.getIntType()),
      _string(program.getStringType()),
      _nil(program.getNilType()),
      _unit(program.getUnitType()),
      _invalid(program.getInvalidType())
{
    // Library names are bound before any scope is opened, so no closeScope removes them and user
    // declarations can hide them.
    const std::vector<Decl*> library = tiger::declareLibrary(program);
    // Parsing has seen every name the program spells, so the tables never grow while checking.
    _values.resize(program.getSymbols().getIdLimit());
    _types.resize(program.getSymbols().getIdLimit());
    for (Decl* decl : library) {
        if (decl->kind == DeclKind::type)
            bindType(decl->as<TypeDecl>());
        else
            bindValue(*decl);
    }
}

// _function must be set before any function is declared, because declareFunction reads its level.
// A null _loop makes a break at the top level an error.
void Checker::checkMain(FunctionDecl& main)
{
    _function = &main;
    _loop = nullptr;
    main.result = &_unit;
    if (main.body)
        check(main.body); // the program's value, whatever its type, is dropped
}

// ---- scopes ----

void Checker::closeScope(std::size_t mark)
{
    // Entries are undone newest first. If x is bound to A and then to B inside the scope, undoing
    // B brings back A, and undoing A brings back whatever x held before the scope, possibly null.
    while (_undo.size() > mark) {
        const Undo& undo = _undo.back();
        if (undo.isType)
            _types[undo.name.getId()] = static_cast<TypeDecl*>(undo.previous);
        else
            _values[undo.name.getId()] = undo.previous;
        _undo.pop_back();
    }
}

void Checker::bindValue(Decl& decl)
{
    // The slot's old value is pushed before it is overwritten, which is what closeScope restores.
    Decl*& slot = _values[decl.name.getId()];
    _undo.push_back({false, decl.name, slot});
    slot = &decl;
}

void Checker::bindType(TypeDecl& decl)
{
    TypeDecl*& slot = _types[decl.name.getId()];
    _undo.push_back({true, decl.name, slot});
    slot = &decl;
}

Decl* Checker::lookupValue(Symbol name) const
{
    return _values[name.getId()];
}

TypeDecl* Checker::lookupType(Symbol name) const
{
    return _types[name.getId()];
}

void Checker::error(const SourceRange& range, std::string message)
{
    _program.report(DiagnosticKind::error, range, std::move(message));
}

bool Checker::expectAssignable(const Type& expected, const Type& found, const SourceRange& place)
{
    if (isAssignable(expected, found))
        return true;
    error(place, describeMismatch(expected, found));
    return false;
}

bool Checker::expectInt(const Type& found, const SourceRange& place)
{
    return expectAssignable(_int, found, place);
}

const Type& Checker::resolveTypeName(Symbol name, const SourceRange& range)
{
    // An empty name gives the invalid type with no second error.
    if (name.isEmpty())
        return _invalid; // the parser already reported the missing name
    TypeDecl* decl = lookupType(name);
    if (!decl) {
        error(range, "undeclared type " + quoted(name));
        return _invalid;
    }
    _program.addNameUse(range, decl);
    // Records, arrays and aliases already followed carry a type. An alias of the current batch
    // that has not been reached yet is followed now, on demand.
    return decl->type ? *decl->type : resolveAlias(*decl);
}

// ---- declarations ----

void Checker::checkDecls(NodeList<Decl> decls)
{
    std::size_t index = 0;
    while (index < decls.size()) {
        const DeclKind kind = decls[index]->kind;
        if (kind == DeclKind::variable) {
            checkVarDecl(decls[index]->as<VarDecl>());
            ++index;
            continue;
        }
        // Consecutive type (or function) declarations form one batch that may refer to itself.
        std::size_t end = index + 1;
        // For type a, type b, function f, var x, type c the batches are [a,b], [f], x alone, then
        // [c]. So a and b can name each other, but not c, which is not bound yet when they
        // resolve.
        while (end < decls.size() && decls[end]->kind == kind)
            ++end;
        const std::span<Decl* const> batch = decls.subspan(index, end - index);
        if (kind == DeclKind::type)
            checkTypeBatch(batch);
        else
            checkFunctionBatch(batch);
        index = end;
    }
}

void Checker::checkTypeBatch(std::span<Decl* const> batch)
{
    std::unordered_set<Symbol> names;
    std::vector<TypeDecl*> bound;
    for (Decl* decl : batch) {
        auto& type = decl->as<TypeDecl>();
        _program.addNameUse(type.nameRange, &type);
        // A duplicate name becomes invalid and is not bound, so references go to the first
        // declaration of that name.
        if (!names.insert(type.name).second) {
            error(type.nameRange, "type " + quoted(type.name) + " is declared twice in this batch of types");
            type.type = &_invalid;
            continue;
        }
        // Records and arrays are new types from the start, so references to them (also cyclic
        // ones) resolve at once; aliases are followed afterwards.
        if (type.definition.kind == TypeExprKind::record)
            type.type = &_program.newRecordType(type.name.getName());
        else if (type.definition.kind == TypeExprKind::array)
            type.type = &_program.newArrayType(type.name.getName());
        // Every name is bound before any alias or field resolves, so the whole batch is visible
        // while they resolve.
        bindType(type);
        bound.push_back(&type);
    }
    // An alias may already have a type, set while another alias was followed through it, so only
    // untyped ones are followed here.
    for (TypeDecl* type : bound) {
        if (!type->type)
            resolveAlias(*type);
    }
    // Completion runs last, once every alias of the batch has a type, so fields and elements that
    // name aliases resolve.
    for (TypeDecl* type : bound)
        completeType(*type);
}

const Type& Checker::resolveAlias(TypeDecl& decl)
{
    if (decl.type)
        return *decl.type;
    // _resolving holds the aliases being followed right now. For type a = b, type b = a: following
    // a leads to b, b leads back to a, and a is already in the set. The error is reported at a and
    // a becomes invalid, and b then takes invalid as its target.
    if (!_resolving.insert(&decl).second) {
        error(decl.nameRange,
              "type " + quoted(decl.name) + " is defined through itself; a cycle must pass through a record or array");
        decl.type = &_invalid;
        return _invalid;
    }
    const Type& target = resolveTypeName(decl.definition.typeName, decl.definition.typeNameRange);
    _resolving.erase(&decl);
    // If the cycle error already set this declaration to invalid while following it, that type is
    // kept.
    if (!decl.type)
        decl.type = &target;
    return *decl.type;
}

void Checker::completeType(TypeDecl& decl)
{
    // The type was created empty in the first pass of checkTypeBatch; its declaration and element
    // or fields are filled in here, through const_cast.
    if (decl.definition.kind == TypeExprKind::array && decl.type->isArray()) {
        auto& array = static_cast<ArrayType&>(const_cast<Type&>(*decl.type));
        array.decl = &decl;
        array.element = &resolveTypeName(decl.definition.typeName, decl.definition.typeNameRange);
    } else if (decl.definition.kind == TypeExprKind::record && decl.type->isRecord()) {
        auto& record = static_cast<RecordType&>(const_cast<Type&>(*decl.type));
        record.decl = &decl;
        for (const TypeField& field : decl.definition.fields) {
            const Type& type = resolveTypeName(field.typeName, field.typeNameRange);
            // The field's type name is resolved before the duplicate test, so a repeated field
            // still has its type name checked and its use recorded, but only the first field of
            // that name is kept.
            if (record.getFieldIndex(field.name) >= 0) {
                error(field.nameRange, "field " + quoted(field.name) + " is declared twice in " + quoted(decl.name));
                continue;
            }
            record.fields.push_back({field.name, &type});
        }
    }
}

void Checker::checkFunctionBatch(std::span<Decl* const> batch)
{
    std::unordered_set<Symbol> names;
    std::vector<FunctionDecl*> bound;
    for (Decl* decl : batch) {
        auto& function = decl->as<FunctionDecl>();
        // Declared before the duplicate test, so a repeated function still gets its parameters and
        // result resolved, but it is neither bound nor body-checked.
        declareFunction(function);
        if (!names.insert(function.name).second) {
            error(function.nameRange,
                  "function " + quoted(function.name) + " is declared twice in this batch of functions");
            continue;
        }
        bindValue(function);
        bound.push_back(&function);
    }
    // Bodies are checked only after every header of the batch is bound, so functions can call each
    // other both ways.
    for (FunctionDecl* function : bound)
        checkFunctionBody(*function);
}

void Checker::declareFunction(FunctionDecl& function)
{
    _program.addNameUse(function.nameRange, &function);
    _program.addFunction(&function);
    // One level deeper than the enclosing function, which is main for declarations at the top
    // level.
    function.level = _function->level + 1;
    function.parent = _function;
    std::unordered_set<Symbol> parameterNames;
    for (VarDecl* parameter : function.parameters) {
        _program.addNameUse(parameter->nameRange, parameter);
        parameter->owner = &function;
        // Parameter types resolve in the enclosing scope, because the function's own scope is
        // opened only in checkFunctionBody.
        parameter->type = &resolveTypeName(parameter->typeName, parameter->typeNameRange);
        if (!parameterNames.insert(parameter->name).second)
            error(parameter->nameRange, "parameter " + quoted(parameter->name) + " is declared twice");
    }
    // A function with no result type name gives no value (unit).
    function.result = function.resultTypeName.isEmpty()
                          ? &_unit
                          : &resolveTypeName(function.resultTypeName, function.resultTypeNameRange);
}

void Checker::checkFunctionBody(FunctionDecl& function)
{
    if (!function.body)
        return;
    // The outer function and loop are restored after the body, so nested declarations leave the
    // enclosing context as it was.
    FunctionDecl* const outerFunction = _function;
    const Expr* const outerLoop = _loop;
    _function = &function;
    _loop = nullptr; // a break may not leave the function
    const std::size_t mark = openScope();
    for (VarDecl* parameter : function.parameters)
        bindValue(*parameter);
    const Type& body = check(function.body);
    expectAssignable(*function.result, body, function.body->range);
    closeScope(mark);
    _function = outerFunction;
    _loop = outerLoop;
}

// The initialiser is checked before the variable is bound, so in var x := x the x on the right is
// the outer one.
void Checker::checkVarDecl(VarDecl& var)
{
    _program.addNameUse(var.nameRange, &var);
    var.owner = _function;
    const Type& init = check(var.init);
    if (!var.typeName.isEmpty()) {
        const Type& declared = resolveTypeName(var.typeName, var.typeNameRange);
        expectAssignable(declared, init, var.init->range);
        var.type = &declared;
    } else if (init.kind == TypeKind::nil) {
        error(var.init->range, "nil needs a known record type: give the variable one (var " +
                                   std::string(var.name.getName()) + ": type := nil)");
        var.type = &_invalid;
    } else if (init.kind == TypeKind::unit) {
        error(var.init->range, "expected a value, found no value");
        var.type = &_invalid;
    } else {
        var.type = &init;
    }
    bindValue(var);
}

// ---- expressions ----

const Type& Checker::check(Expr* expr)
{
    // Placeholders for broken syntax arrive typed already; they are not looked into.
    if (!expr->type)
        expr->type = &checkUntyped(expr);
    // An expression is typed once. Any later check of it returns the stored type and reports
    // nothing again.
    return *expr->type;
}

const Type& Checker::checkUntyped(Expr* expr)
{
    switch (expr->kind) {
    case ExprKind::nil: return _nil;
    case ExprKind::integer: return _int;
    case ExprKind::string: return _string;
    case ExprKind::variable: return checkVariable(expr->as<VariableExpr>());
    case ExprKind::field: return checkField(expr->as<FieldExpr>());
    case ExprKind::subscript: return checkSubscript(expr->as<SubscriptExpr>());
    case ExprKind::call: return checkCall(expr->as<CallExpr>());
    case ExprKind::binary: return checkBinary(expr->as<BinaryExpr>());
    case ExprKind::negate: {
        expectInt(check(expr->as<NegateExpr>().operand), expr->as<NegateExpr>().operand->range);
        return _int;
    }
    case ExprKind::record: return checkRecord(expr->as<RecordExpr>());
    case ExprKind::array: return checkArray(expr->as<ArrayExpr>());
    case ExprKind::sequence: return checkSequence(expr->as<SequenceExpr>());
    case ExprKind::assign: return checkAssign(expr->as<AssignExpr>());
    case ExprKind::conditional: return checkIf(expr->as<IfExpr>());
    case ExprKind::whileLoop: return checkWhile(expr->as<WhileExpr>());
    case ExprKind::forLoop: return checkFor(expr->as<ForExpr>());
    case ExprKind::breakLoop: return checkBreak(expr->as<BreakExpr>());
    case ExprKind::let: return checkLet(expr->as<LetExpr>());
    }
    // Reached only for a kind that no case above covers.
    return _invalid;
}

const Type& Checker::checkVariable(VariableExpr& expr)
{
    Decl* decl = lookupValue(expr.name);
    if (!decl) {
        error(expr.range, "undeclared variable " + quoted(expr.name));
        return _invalid;
    }
    _program.addNameUse(expr.range, decl);
    if (decl->kind != DeclKind::variable) {
        error(expr.range, quoted(expr.name) + " is a function, not a variable");
        return _invalid;
    }
    auto& var = decl->as<VarDecl>();
    expr.decl = &var;
    // A variable used from a function other than its owner, for example an outer local read in a
    // nested function, is marked as escaping.
    if (var.owner != _function)
        var.escapes = true;
    return *var.type;
}

const Type& Checker::checkField(FieldExpr& expr)
{
    const Type& record = check(expr.record);
    // An operand that is already invalid, or a field name the parser left empty, stops the check
    // with no further error.
    if (record.kind == TypeKind::invalid || expr.field.isEmpty())
        return _invalid;
    if (!record.isRecord()) {
        error(expr.record->range, "expected a record, found " + describeType(record));
        return _invalid;
    }
    const RecordType& recordType = asRecord(record);
    expr.fieldIndex = recordType.getFieldIndex(expr.field);
    if (expr.fieldIndex < 0) {
        error(expr.fieldRange, describeType(record) + " has no field " + quoted(expr.field));
        return _invalid;
    }
    return *recordType.fields[expr.fieldIndex].type;
}

const Type& Checker::checkSubscript(SubscriptExpr& expr)
{
    // The index is checked even when the array is invalid, so errors inside it are still reported.
    const Type& array = check(expr.array);
    expectInt(check(expr.index), expr.index->range);
    if (array.kind == TypeKind::invalid)
        return _invalid;
    if (!array.isArray()) {
        error(expr.array->range, "expected an array, found " + describeType(array));
        return _invalid;
    }
    return *asArray(array).element;
}

const Type& Checker::checkCall(CallExpr& expr)
{
    Decl* decl = lookupValue(expr.callee);
    const FunctionDecl* function = nullptr;
    if (!decl) {
        error(expr.calleeRange, "undeclared function " + quoted(expr.callee));
    } else {
        _program.addNameUse(expr.calleeRange, decl);
        if (decl->kind == DeclKind::function)
            function = &decl->as<FunctionDecl>();
        else
            error(expr.calleeRange, quoted(expr.callee) + " is a variable, not a function");
    }
    // The arguments are still checked, so errors inside them show even when the callee is unknown.
    if (!function) {
        for (Expr* argument : expr.arguments)
            check(argument);
        return _invalid;
    }
    expr.function = function;
    const std::size_t expected = function->parameters.size();
    for (std::size_t index = 0; index < expr.arguments.size(); ++index) {
        const Type& argument = check(expr.arguments[index]);
        // Extra arguments are checked but compared with nothing. For f(a, b, c) where f has two
        // parameters, c is checked and then the count error below reports "expects 2 arguments,
        // found 3".
        if (index < expected)
            expectAssignable(*function->parameters[index]->type, argument, expr.arguments[index]->range);
    }
    if (expr.arguments.size() != expected) {
        error(expr.range, quoted(expr.callee) + " expects " + std::to_string(expected) +
                              (expected == 1 ? " argument" : " arguments") + ", found " +
                              std::to_string(expr.arguments.size()));
    }
    // The declared result is returned even when the count is wrong, so the enclosing expression is
    // checked with that result.
    return *function->result;
}

const Type& Checker::checkBinary(BinaryExpr& expr)
{
    const Type& left = check(expr.left);
    const Type& right = check(expr.right);
    // The left operand decides the rule: a string needs a string on the right, an int or an
    // invalid operand needs an int on the right, and anything else is an error. The result is int
    // in every case.
    if (isComparisonForOrder(expr.op)) {
        if (left.kind == TypeKind::string)
            expectAssignable(_string, right, expr.right->range);
        else if (left.kind == TypeKind::integer || left.kind == TypeKind::invalid)
            expectInt(right, expr.right->range);
        else
            error(expr.left->range, "expected int or string, found " + describeType(left));
        return _int;
    }
    if (isEquality(expr.op)) {
        // Equality needs a value on both sides and at least one known type. A nil compared with
        // nil has no record type to take.
        if (left.kind == TypeKind::nil && right.kind == TypeKind::nil) {
            error(expr.range, "cannot compare nil with nil: no record type is known");
        } else if (left.kind == TypeKind::unit || right.kind == TypeKind::unit) {
            const Expr& valueless = left.kind == TypeKind::unit ? *expr.left : *expr.right;
            error(valueless.range, "expected a value, found no value");
        } else if (left.kind == TypeKind::nil) {
            // A nil on the left accepts a record or an already invalid operand without a new
            // error.
            if (!right.isRecord() && right.kind != TypeKind::invalid)
                error(expr.right->range, "expected a record, found " + describeType(right));
        } else {
            expectAssignable(left, right, expr.right->range);
        }
        return _int;
    }
    // Arithmetic and the other remaining operators need ints on both sides.
    expectInt(left, expr.left->range);
    expectInt(right, expr.right->range);
    return _int;
}

const Type& Checker::checkRecord(RecordExpr& expr)
{
    const Type& type = resolveTypeName(expr.typeName, expr.typeNameRange);
    const bool known = type.isRecord();
    if (!known && type.kind != TypeKind::invalid)
        error(expr.typeNameRange, "expected a record type, found " + describeType(type));
    const RecordType* record = known ? &asRecord(type) : nullptr;
    // Fields are matched by position. After the first surplus or wrong name, comparing stops but
    // the remaining values are still checked. For type p = {x:int, y:int}, p{y=1, x=2} reports
    // "expected field 'x', found 'y'" and nothing more.
    bool matched = known;
    for (std::size_t index = 0; index < expr.fields.size(); ++index) {
        const FieldInit& field = expr.fields[index];
        const Type& value = check(field.value);
        if (!matched)
            continue;
        if (index >= record->fields.size()) {
            error(field.nameRange, describeType(type) + " has no field " + quoted(field.name) +
                                       " (it has " + std::to_string(record->fields.size()) + ")");
            matched = false;
        } else if (record->fields[index].name != field.name) {
            error(field.nameRange, "expected field " + quoted(record->fields[index].name) + ", found " +
                                       quoted(field.name));
            matched = false;
        } else {
            expectAssignable(*record->fields[index].type, value, field.value->range);
        }
    }
    // Only when every given field matched, the first absent field is named: p{x=1} reports the
    // missing field 'y'.
    if (matched && expr.fields.size() < record->fields.size())
        error(expr.range, "missing field " + quoted(record->fields[expr.fields.size()].name) + " of " +
                              describeType(type));
    // Null when the type is not a known record.
    expr.recordType = record;
    return known ? type : _invalid;
}

const Type& Checker::checkArray(ArrayExpr& expr)
{
    const Type& type = resolveTypeName(expr.typeName, expr.typeNameRange);
    // The size and the initial value are checked before the type is looked at, so their errors
    // show even when the type name is bad.
    expectInt(check(expr.size), expr.size->range);
    const Type& init = check(expr.init);
    if (type.kind == TypeKind::invalid)
        return _invalid;
    if (!type.isArray()) {
        error(expr.typeNameRange, "expected an array type, found " + describeType(type));
        return _invalid;
    }
    expr.arrayType = &asArray(type);
    expectAssignable(*asArray(type).element, init, expr.init->range);
    return type;
}

const Type& Checker::checkSequence(SequenceExpr& expr)
{
    // An empty sequence gives no value (unit).
    const Type* last = &_unit;
    for (Expr* item : expr.exprs)
        last = &check(item);
    return *last;
}

const Type& Checker::checkAssign(AssignExpr& expr)
{
    const Type& target = check(expr.target);
    const Type& value = check(expr.value);
    // The target was checked first, so checkVariable has already set decl, or left it null for an
    // unknown name.
    if (expr.target->kind == ExprKind::variable) {
        const VarDecl* var = expr.target->as<VariableExpr>().decl;
        if (var && var->role == VarRole::loopVariable)
            error(expr.target->range, "cannot assign to the loop variable " + quoted(var->name));
    }
    expectAssignable(target, value, expr.value->range);
    return _unit;
}

const Type& Checker::checkIf(IfExpr& expr)
{
    expectInt(check(expr.condition), expr.condition->range);
    const Type& thenType = check(expr.thenBranch);
    if (!expr.elseBranch) {
        expectAssignable(_unit, thenType, expr.thenBranch->range);
        return _unit;
    }
    const Type& elseType = check(expr.elseBranch);
    // A nil then-branch takes the record type of the else-branch.
    if (thenType.kind == TypeKind::nil && elseType.isRecord())
        return elseType;
    // Branches of different types make the whole if invalid, after a single error.
    if (!expectAssignable(thenType, elseType, expr.elseBranch->range))
        return _invalid;
    // If the then-branch is invalid, the else-branch's type is used instead.
    return thenType.kind == TypeKind::invalid ? elseType : thenType;
}

const Type& Checker::checkLoopBody(Expr* body, const Expr& loop)
{
    const Expr* const outer = _loop;
    // The loop is recorded for break and restored afterwards, so a break after an inner loop
    // refers to the outer loop.
    _loop = &loop;
    expectAssignable(_unit, check(body), body->range);
    _loop = outer;
    return _unit;
}

const Type& Checker::checkWhile(WhileExpr& expr)
{
    expectInt(check(expr.condition), expr.condition->range);
    return checkLoopBody(expr.body, expr);
}

const Type& Checker::checkFor(ForExpr& expr)
{
    expectInt(check(expr.low), expr.low->range);
    expectInt(check(expr.high), expr.high->range);
    // The bounds were checked before the variable is bound, so a name used in them means the outer
    // one.
    VarDecl& variable = *expr.variable;
    variable.type = &_int;
    variable.owner = _function;
    const std::size_t mark = openScope();
    // A variable name left empty by broken syntax is not bound.
    if (!variable.name.isEmpty()) {
        _program.addNameUse(variable.nameRange, &variable);
        bindValue(variable);
    }
    checkLoopBody(expr.body, expr);
    closeScope(mark);
    return _unit;
}

const Type& Checker::checkBreak(BreakExpr& expr)
{
    // The message depends on whether the break lies in main or inside a declared function.
    if (!_loop)
        error(expr.range, _function->origin == FunctionOrigin::main ? "break outside a loop"
                                                                    : "break outside a loop of this function");
    // Null when there is no enclosing loop.
    expr.loop = _loop;
    return _unit;
}

const Type& Checker::checkLet(LetExpr& expr)
{
    // The declarations are visible only to the body, and the body's type is the let's type.
    const std::size_t mark = openScope();
    checkDecls(expr.decls);
    const Type& body = check(expr.body);
    closeScope(mark);
    return body;
}

} // namespace tiger
