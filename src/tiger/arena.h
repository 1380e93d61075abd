#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tiger {

// Bump allocation for the syntax tree: a 100,000-line program has millions of nodes, and freeing
// them one by one would cost as much as building them. Only trivially destructible objects live
// here, so dropping the blocks is enough.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    template <typename T, typename... Args>
    T* make(Args&&... args)
    {
        static_assert(std::is_trivially_destructible_v<T>);
        return new (allocate(sizeof(T), alignof(T))) T{std::forward<Args>(args)...};
    }

    template <typename T>
    std::span<T> copy(std::span<const T> items)
    {
        static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);
        if (items.empty())
            return {};
        T* target = static_cast<T*>(allocate(sizeof(T) * items.size(), alignof(T)));
        std::uninitialized_copy(items.begin(), items.end(), target);
        return {target, items.size()};
    }

    std::string_view copy(std::string_view text);

private:
    struct FreeBlock {
        void operator()(std::byte* block) const;
    };

    // Inline, as every node of the tree comes through here.
    void* allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t padding = -reinterpret_cast<std::uintptr_t>(_next) & (alignment - 1);
        if (padding + size > _left) [[unlikely]]
            return allocateInNewBlock(size, alignment);
        std::byte* const result = _next + padding;
        _next = result + size;
        _left -= padding + size;
        return result;
    }
    void* allocateInNewBlock(std::size_t size, std::size_t alignment);

    std::vector<std::unique_ptr<std::byte, FreeBlock>> _blocks;
    std::byte* _next = nullptr;
    std::size_t _left = 0;
    std::size_t _reserved = 0; // the blocks' total size
};

} // namespace tiger
