#include "arena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace tiger {

namespace {

constexpr std::size_t firstBlockSize = 64 * 1024;
constexpr std::size_t largestBlockSize = 8 * 1024 * 1024;
constexpr std::size_t hugePageSize = 2 * 1024 * 1024;

} // namespace

void Arena::FreeBlock::operator()(std::byte* block) const
{
    std::free(block);
}

void* Arena::allocateInNewBlock(std::size_t size, std::size_t alignment)
{
    const std::size_t atLeast = size + alignment;
    // Blocks double with the tree, so a small file costs a small block and a huge one few large
    // ones. The memory is handed out uninitialised: every node is constructed in place anyway, and
    // zeroing a huge tree's blocks up front cost as much as building it.
    std::size_t capacity = std::clamp(_reserved, firstBlockSize, largestBlockSize);
    capacity = std::max(capacity, atLeast);
    std::byte* block = nullptr;
    if (capacity >= hugePageSize) {
        // A huge tree touches every page of its blocks, and a fault per 4 KiB page cost more than
        // filling the page; aligned blocks can be backed by huge pages where the system allows.
        capacity = (capacity + hugePageSize - 1) / hugePageSize * hugePageSize;
        block = static_cast<std::byte*>(std::aligned_alloc(hugePageSize, capacity));
#ifdef MADV_HUGEPAGE
        if (block)
            ::madvise(block, capacity, MADV_HUGEPAGE);
#endif
    } else {
        block = static_cast<std::byte*>(std::malloc(capacity));
    }
    if (!block)
        throw std::bad_alloc();
    _blocks.emplace_back(block);
    _next = block;
    _left = capacity;
    _reserved += capacity;
    return allocate(size, alignment);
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
