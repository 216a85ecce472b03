#pragma once
// Handles to scene objects and components that read as empty once their target is destroyed, so game
// code never holds a dangling pointer across frames.
#include <memory>

namespace mg {

// Base of everything a Ref can point at: a token that dies with the object.
class LifeTracked {
public:
    LifeTracked() : m_Life(std::make_shared<char>(0)) {}
    LifeTracked(const LifeTracked&) = delete;
    LifeTracked& operator=(const LifeTracked&) = delete;
    std::weak_ptr<char> LifeToken() const { return m_Life; }

private:
    std::shared_ptr<char> m_Life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Reset(target); }  // NOLINT: implicit on purpose, like a pointer

    void Reset(T* target = nullptr)
    {
        m_Ptr = target;
        m_Life = target ? static_cast<const LifeTracked*>(target)->LifeToken() : std::weak_ptr<char>();
    }
    T* Get() const { return m_Ptr && !m_Life.expired() ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* m_Ptr = nullptr;
    std::weak_ptr<char> m_Life;
};

}  // namespace mg
