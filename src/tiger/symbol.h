#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tiger {

// An interned identifier: two symbols are equal exactly when their spellings are, and comparing or
// hashing one costs a pointer.
class Symbol {
public:
    Symbol() = default;

    std::string_view getName() const { return _entry ? *_entry : std::string_view(); }
    bool isEmpty() const { return _entry == nullptr; }
    friend bool operator==(Symbol, Symbol) = default;

private:
    friend class SymbolTable;
    friend struct std::hash<Symbol>;
    explicit Symbol(const std::string_view* entry) : _entry(entry) {}
    const std::string_view* _entry = nullptr;
};

class SymbolTable {
public:
    Symbol intern(std::string_view name);

private:
    std::deque<std::string> _spellings;
    std::deque<std::string_view> _entries;
    std::unordered_map<std::string_view, Symbol> _byName;
};

} // namespace tiger

template <>
struct std::hash<tiger::Symbol> {
    std::size_t operator()(tiger::Symbol symbol) const noexcept
    {
        return std::hash<const void*>()(symbol._entry);
    }
};
