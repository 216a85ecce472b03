#pragma once
// Behaviour attached to a scene object. The scene calls, in this order over an object's life:
// Awake (first time the object is active), OnEnable (each time it becomes active and enabled), Start
// (once, before its first Update), FixedUpdate/Update/LateUpdate (each frame while active and enabled),
// OnDisable, and OnDestroy (at the end of the frame it was destroyed in, or when its scene ends).
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace mg {

class GameObject;
class Properties;
class Scene;
class Transform;

class Component : public LifeTracked {
public:
    virtual ~Component() = default;

    GameObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy (and past Awake).
    bool IsActiveAndEnabled() const { return m_Live; }
    bool IsDestroyed() const { return m_Destroyed; }

    // Where this component's callbacks run within each phase (Start, FixedUpdate, Update, LateUpdate):
    // lower orders first, equal orders in creation order. A type that must see or prepare what others
    // do in the same phase (a controller that moves what its followers read) says so here.
    virtual int UpdateOrder() const { return 0; }

    // Settings from a template or layout file, applied before Awake. Report bad values through `props`.
    virtual void Configure(const Properties& props) { (void)props; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // A service this component cannot work without, resolved once (in Awake, or Configure) into a
    // member. A missing one is a data error naming the component, its object and the service (the
    // program ends with exit status 2), and null comes back so the component can stand aside.
    template <class T>
    T* Require() const
    {
        T* service = Registry::Current().Find<T>();
        if (!service)
            ReportMissingService(typeid(T));
        return service;
    }
    void ReportMissingService(const std::type_info& service) const;

    // Handles a named message sent to this component's object ("ApplyDamage", "OnDead").
    void OnMessage(std::string name, std::function<void(const std::any&)> handler)
    {
        m_Handlers.emplace_back(std::move(name), std::move(handler));
    }

private:
    friend class GameObject;
    friend class Scene;
    bool HandleMessage(std::string_view name, const std::any& arg);

    GameObject* m_Owner = nullptr;
    uint64_t m_Serial = 0;  // creation order within its scene
    std::vector<std::pair<std::string, std::function<void(const std::any&)>>> m_Handlers;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Live = false;  // OnEnable called and OnDisable not yet
    bool m_Destroyed = false;
};

}  // namespace mg
