#include "symbol.h"

namespace tiger {

Symbol SymbolTable::intern(std::string_view name)
{
    if (const auto found = _byName.find(name); found != _byName.end())
        return found->second;
    const std::string& spelling = _spellings.emplace_back(name);
    const std::string_view& entry = _entries.emplace_back(spelling);
    const Symbol symbol(&entry);
    _byName.emplace(entry, symbol);
    return symbol;
}

} // namespace tiger
