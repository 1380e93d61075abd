#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tiger {

// An interned identifier: two symbols are equal exactly when their spellings are, and comparing or
// hashing one costs a pointer. Each symbol of a table also has a small dense number, so tables
// keyed by symbol can be plain arrays.
class Symbol {
public:
    Symbol() = default;

    std::string_view getName() const { return _entry ? _entry->name : std::string_view(); }
    // 0 for the empty symbol, then 1, 2, … in the order the spellings were first seen.
    std::uint32_t getId() const { return _entry ? _entry->id : 0; }
    bool isEmpty() const { return _entry == nullptr; }
    friend bool operator==(Symbol, Symbol) = default;

private:
    friend class SymbolTable;
    friend struct std::hash<Symbol>;
    struct Entry {
        std::string_view name;
        std::uint32_t id;
    };
    explicit Symbol(const Entry* entry) : _entry(entry) {}
    const Entry* _entry = nullptr;
};

class SymbolTable {
public:
    SymbolTable();

    Symbol intern(std::string_view name);
    // One more than the largest id given out so far.
    std::size_t getIdLimit() const { return _entries.size() + 1; }

private:
    // Open addressing with linear probing: every token of a program comes through here, and a
    // probe that usually hits at once costs less than a node-based map's hashing and chasing.
    struct Slot {
        std::uint32_t hash = 0;
        const Symbol::Entry* entry = nullptr;
    };
    void grow();

    std::deque<std::string> _spellings;
    std::deque<Symbol::Entry> _entries;
    std::vector<Slot> _slots; // a power of two long, at most half full
};

} // namespace tiger

template <>
struct std::hash<tiger::Symbol> {
    std::size_t operator()(tiger::Symbol symbol) const noexcept
    {
        return std::hash<const void*>()(symbol._entry);
    }
};
