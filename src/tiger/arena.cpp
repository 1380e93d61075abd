#include "arena.h"

#include <algorithm>
#include <cstring>

namespace tiger {

namespace {
constexpr std::size_t blockSize = 64 * 1024;
}

void* Arena::allocate(std::size_t size, std::size_t alignment)
{
    const std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(_next) % alignment) % alignment;
    if (_next == nullptr || padding + size > _left) {
        const std::size_t capacity = std::max(blockSize, size + alignment);
        _blocks.push_back(std::make_unique<std::byte[]>(capacity));
        _next = _blocks.back().get();
        _left = capacity;
        return allocate(size, alignment);
    }
    void* result = _next + padding;
    _next += padding + size;
    _left -= padding + size;
    return result;
}

std::string_view Arena::copy(std::string_view text)
{
    if (text.empty())
        return {};
    char* target = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(target, text.data(), text.size());
    return {target, text.size()};
}

} // namespace tiger
