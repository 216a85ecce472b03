#pragma once
// Storage for a document's pieces (objects, member values, names, lengths): carved from a few blocks
// that double in size and freed together, so reading a stream costs a handful of allocations however
// many records it holds. Only types with nothing to destroy live here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace mg::nrbf::detail {

class Arena {
public:
    // The first block; later ones double the last.
    void Reserve(size_t bytes)
    {
        if (m_Blocks.empty())
            AddBlock(bytes);
    }

    // `count` default-constructed T; callers bound `count` by the input left, so it cannot be huge.
    template <class T>
    T* Make(size_t count = 1)
    {
        static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
        if (count == 0)
            return nullptr;
        if (count > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        T* first = static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
        std::uninitialized_default_construct_n(first, count);
        return first;
    }

private:
    void* Allocate(size_t bytes, size_t align)
    {
        const size_t at = (m_Used + align - 1) & ~(align - 1);
        if (at + bytes > m_Size) [[unlikely]]
            return AllocateInNewBlock(bytes, align);
        m_Used = at + bytes;
        return m_Next + at;
    }
    [[gnu::noinline]] void* AllocateInNewBlock(size_t bytes, size_t align)
    {
        AddBlock(std::max(bytes + align, 2 * m_Size));
        m_Used = bytes;
        return m_Next;
    }
    void AddBlock(size_t bytes)
    {
        m_Size = std::max<size_t>(bytes, 1024);
        // operator new[] of bytes is aligned for any fundamental type.
        m_Blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_Size));
        m_Next = m_Blocks.back().get();
        m_Used = 0;
    }

    std::vector<std::unique_ptr<std::byte[]>> m_Blocks;
    std::byte* m_Next = nullptr;  // the last block
    size_t m_Used = 0, m_Size = 0;
};

}  // namespace mg::nrbf::detail
