#pragma once

#include <unordered_map>

namespace llvm {
class LLVMContext;
class PointerType;
class StructType;
class Type;
} // namespace llvm

namespace tiger {
class Program;
struct Type;
struct RecordType;
struct ArrayType;
} // namespace tiger

// How Tiger values look in LLVM: int is i32, a string is i8* (its bytes, length before them),
// a record a pointer to a struct of its fields, an array a pointer to { i32 length, [0 x element] },
// unit is void and nil a null i8* until it meets the record type it stands for.
class TypeMapper {
public:
    explicit TypeMapper(llvm::LLVMContext& context);

    // Makes the struct of every record and array type in the program's order, so that modules
    // built apart from the same program give each type the same name.
    void declareAll(const tiger::Program& program);

    llvm::Type* getValueType(const tiger::Type& type);
    llvm::StructType* getRecordStruct(const tiger::RecordType& type);
    llvm::StructType* getArrayStruct(const tiger::ArrayType& type);
    llvm::PointerType* getBytePointer() const { return _bytePointer; }

private:
    llvm::LLVMContext& _context;
    llvm::PointerType* _bytePointer;
    std::unordered_map<const tiger::Type*, llvm::StructType*> _structs;
};
