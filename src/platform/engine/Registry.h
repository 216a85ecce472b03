#pragma once
// The one place the game reaches platform services (clock, random, device, time, scenes, resources,
// audio, HTTP, ads...). The program fills it at start; tests install their own with ScopedRegistry.
// Services are owned elsewhere; the registry only points at them.
#include <typeindex>
#include <unordered_map>

namespace mg {

class Registry {
public:
    template <class T>
    void Set(T* service)
    {
        m_Services[typeid(T)] = service;
    }
    template <class T>
    void Remove()
    {
        m_Services.erase(typeid(T));
    }

    // Null when the service is not installed (a headless run has no renderer, for example).
    template <class T>
    T* Find() const
    {
        auto it = m_Services.find(typeid(T));
        return it == m_Services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // For services every run has; a missing one is a programming error and stops the program.
    template <class T>
    T& Get() const
    {
        if (T* s = Find<T>())
            return *s;
        Missing(typeid(T).name());
    }

    static Registry& Current();

private:
    friend class ScopedRegistry;
    [[noreturn]] static void Missing(const char* type);
    std::unordered_map<std::type_index, void*> m_Services;
};

// Makes `registry` the current one for the scope (tests, tools); the previous one comes back after.
class ScopedRegistry {
public:
    explicit ScopedRegistry(Registry& registry);
    ~ScopedRegistry();
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    Registry* m_Previous;
};

}  // namespace mg
