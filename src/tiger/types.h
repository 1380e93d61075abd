#pragma once

#include "symbol.h"

#include <string>
#include <vector>

namespace tiger {

struct TypeDecl;

// Types after name resolution: an alias is the very Type object it names, so a back end never sees
// a name to follow. Every record or array declaration makes a new, distinct type (identity is
// the pointer). `invalid` stands for the type of an expression that already had an error; it
// matches everything so one mistake is reported once. An accepted program contains no `invalid`.
enum class TypeKind { integer, string, nil, unit, record, array, invalid };

struct Type {
    TypeKind kind;
    // How the program names the type in messages: `int`, `string`, `nil`, `unit`, or the name of
    // the record's or array's declaration.
    std::string_view name;

    bool isRecord() const { return kind == TypeKind::record; }
    bool isArray() const { return kind == TypeKind::array; }
    // Values that live on the heap and are compared by identity.
    bool isReference() const { return kind == TypeKind::record || kind == TypeKind::array; }
};

struct RecordField {
    Symbol name;
    const Type* type = nullptr;
};

struct RecordType : Type {
    // In declaration order; creation expressions list them in this order too.
    std::vector<RecordField> fields;
    const TypeDecl* decl = nullptr;

    // -1 when the record has no such field.
    int getFieldIndex(Symbol field) const;
};

struct ArrayType : Type {
    const Type* element = nullptr;
    const TypeDecl* decl = nullptr;
};

inline const RecordType& asRecord(const Type& type) { return static_cast<const RecordType&>(type); }
inline const ArrayType& asArray(const Type& type) { return static_cast<const ArrayType&>(type); }

// Whether a value of type `actual` may be used where `expected` is wanted (nil fits any record).
bool isAssignable(const Type& expected, const Type& actual);

} // namespace tiger
