/*
 * Interns identifiers in an open-addressing table whose slots hold a hash and a pointer to an
 * entry. Entries and spellings live in deques, so their addresses stay fixed as more are added.
 * The table doubles whenever more than half of its slots are used.
 */
#include "symbol.h"

namespace tiger {

namespace {

// This has to be a power of two, because indexes are taken as hash & mask.
constexpr std::size_t initialSlots = 1024;

// FNV-1a: identifiers are short, so a byte loop beats anything that needs setting up.
std::uint32_t hashOf(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

SymbolTable::SymbolTable() : _slots(initialSlots) {}

Symbol SymbolTable::intern(std::string_view name)
{
    const std::uint32_t hash = hashOf(name);
    const std::size_t mask = _slots.size() - 1;
    std::size_t index = hash & mask;
    // Probing stops at the first empty slot; a table that is at most half full always has one.
    for (;; index = (index + 1) & mask) {
        const Slot& slot = _slots[index];
        if (!slot.entry)
            break;
        // Comparing hashes first avoids most string comparisons.
        if (slot.hash == hash && slot.entry->name == name)
            return Symbol(slot.entry);
    }
    const std::string& spelling = _spellings.emplace_back(name);
    const Symbol::Entry& entry =
        _entries.emplace_back(Symbol::Entry{spelling, static_cast<std::uint32_t>(_entries.size() + 1)});
    _slots[index] = {hash, &entry};
    // Growing after the insert keeps the table at most half full for the next probe.
    if (_entries.size() * 2 > _slots.size())
        grow();
    return Symbol(&entry);
}

void SymbolTable::grow()
{
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.entry)
            continue;
        // The stored hash is reused, so no spelling is hashed again.
        std::size_t index = slot.hash & mask;
        while (_slots[index].entry)
            index = (index + 1) & mask;
        _slots[index] = slot;
    }
}

} // namespace tiger
