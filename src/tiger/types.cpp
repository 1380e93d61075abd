/*
 * Looks up record fields and decides whether a value of one type may be used where another is
 * expected.
 */
#include "types.h"

namespace tiger {

int RecordType::getFieldIndex(Symbol field) const
{
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (fields[index].name == field)
            return static_cast<int>(index);
    }
    return -1;
}

bool isAssignable(const Type& expected, const Type& actual)
{
    if (expected.kind == TypeKind::invalid || actual.kind == TypeKind::invalid)
        return true;
    // Aliases share one Type object and every record or array declaration makes its own, so
    // pointer equality is type equality.
    if (&expected == &actual)
        return true;
    // Only one way round: nil fits where a record is expected, but a record does not fit where nil
    // is.
    return expected.kind == TypeKind::record && actual.kind == TypeKind::nil;
}

} // namespace tiger
