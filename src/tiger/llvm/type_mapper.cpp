/*
 * Translates the checker's types into LLVM types within one context, keeping one named struct per
 * record or array type, looked up by the type's address. getValueType picks the scalar or pointer
 * type, and builds a struct the first time it meets a type, through getRecordStruct or
 * getArrayStruct. String, nil and invalid all become the shared byte pointer. declareAll goes
 * through the program's record types and then its array types, so structs are made in the
 * program's order before any expression asks for them.
 */
#include "type_mapper.h"

#include "program.h"
#include "types.h"

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/LLVMContext.h>

#include <string>
#include <vector>

TypeMapper::TypeMapper(llvm::LLVMContext& context)
    : _context(context), _bytePointer(llvm::Type::getInt8PtrTy(context))
{
}

void TypeMapper::declareAll(const tiger::Program& program)
{
    for (const tiger::RecordType& record : program.getRecordTypes())
        getRecordStruct(record);
    for (const tiger::ArrayType& array : program.getArrayTypes())
        getArrayStruct(array);
}

llvm::Type* TypeMapper::getValueType(const tiger::Type& type)
{
    switch (type.kind) {
    case tiger::TypeKind::integer:
        return llvm::Type::getInt32Ty(_context);
    case tiger::TypeKind::unit:
        return llvm::Type::getVoidTy(_context);
    case tiger::TypeKind::record:
        // The typed pointer lets field accesses address the struct's members by index.
        return getRecordStruct(tiger::asRecord(type))->getPointerTo();
    case tiger::TypeKind::array:
        return getArrayStruct(tiger::asArray(type))->getPointerTo();
    case tiger::TypeKind::string:
    case tiger::TypeKind::nil:
    case tiger::TypeKind::invalid:
        break;
    }
    return _bytePointer;
}

llvm::StructType* TypeMapper::getRecordStruct(const tiger::RecordType& type)
{
    if (auto found = _structs.find(&type); found != _structs.end())
        return found->second;
    // Named and registered before its body, so records that refer to each other resolve.
    llvm::StructType* record = llvm::StructType::create(_context, "record." + std::string(type.name));
    // The struct is cached while still opaque, so a field of its own type, as in type list =
    // {head: int, tail: list}, finds it in the cache instead of recursing forever.
    _structs.emplace(&type, record);
    std::vector<llvm::Type*> fields;
    fields.reserve(type.fields.size());
    for (const tiger::RecordField& field : type.fields)
        fields.push_back(getValueType(*field.type));
    record->setBody(fields);
    return record;
}

llvm::StructType* TypeMapper::getArrayStruct(const tiger::ArrayType& type)
{
    if (auto found = _structs.find(&type); found != _structs.end())
        return found->second;
    llvm::StructType* array = llvm::StructType::create(_context, "array." + std::string(type.name));
    _structs.emplace(&type, array);
    // The zero-length array after the length mirrors the runtime's flexible member: element i sits
    // at index {0, 1, i}, and the struct's own size covers only the length.
    array->setBody({llvm::Type::getInt32Ty(_context), llvm::ArrayType::get(getValueType(*type.element), 0)});
    return array;
}
