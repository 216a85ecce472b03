#pragma once
// A flat hash map from an id (an object or library id, a node's address) to a small value: open
// addressing in one array, no node per entry. The hash is seeded from the map's own address, so a
// hostile stream cannot line its ids up to collide.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace mg::nrbf::detail {

template <class Key, class T>
class IdMap {
public:
    // Room for `count` entries before the table grows.
    void Reserve(size_t count)
    {
        size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        if (capacity > m_Entries.size())
            Rehash(capacity);
    }

    T* Find(Key key)
    {
        if (m_Entries.empty())
            return nullptr;
        Entry& e = Probe(key);
        return e.used ? &e.value : nullptr;
    }
    const T* Find(Key key) const { return const_cast<IdMap*>(this)->Find(key); }

    // Adds the entry unless the key is there; returns the entry's value and whether it was added.
    std::pair<T*, bool> Insert(Key key, T value)
    {
        if (2 * (m_Count + 1) > m_Entries.size())
            Rehash(std::max<size_t>(16, 2 * m_Entries.size()));
        Entry& e = Probe(key);
        if (e.used)
            return {&e.value, false};
        e = {key, std::move(value), true};
        ++m_Count;
        return {&e.value, true};
    }

    size_t Size() const { return m_Count; }

private:
    struct Entry {
        Key key{};
        T value{};
        bool used = false;
    };

    static uint64_t Bits(Key key)
    {
        if constexpr (std::is_pointer_v<Key>)
            return reinterpret_cast<uintptr_t>(key);
        else
            return static_cast<uint64_t>(static_cast<std::make_unsigned_t<Key>>(key));
    }
    Entry& Probe(Key key)
    {
        const size_t mask = m_Entries.size() - 1;
        size_t i = static_cast<size_t>(((Bits(key) ^ m_Seed) * 0x9E3779B97F4A7C15ull) >> m_Shift) & mask;
        while (m_Entries[i].used && !(m_Entries[i].key == key))
            i = (i + 1) & mask;
        return m_Entries[i];
    }
    void Rehash(size_t capacity)
    {
        std::vector<Entry> old = std::move(m_Entries);
        m_Entries.assign(capacity, Entry{});
        m_Shift = 64;
        for (size_t c = capacity; c > 1; c >>= 1)
            --m_Shift;
        for (Entry& e : old)
            if (e.used)
                Probe(e.key) = std::move(e);
    }

    std::vector<Entry> m_Entries;
    size_t m_Count = 0;
    int m_Shift = 60;
    uint64_t m_Seed = reinterpret_cast<uintptr_t>(this) * 0xBF58476D1CE4E5B9ull;
};

}  // namespace mg::nrbf::detail
