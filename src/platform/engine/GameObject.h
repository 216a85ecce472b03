#pragma once
// A named scene object with a tag, an active flag, a transform and components.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Scene;

class GameObject : public LifeTracked {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    // The object's own flag alone; it can be true while an inactive parent keeps the object
    // inactive.
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroyed() const { return m_Destroyed; }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return m_Scene; }
    // Rises with every object its scene makes: ties between objects go to the earlier one.
    uint64_t CreationOrder() const { return m_Serial; }
    // "Root/Child/Leaf": the names from the root down, for messages and automation.
    std::string Path() const;

    // On an active object Awake and OnEnable have already run when this returns. The reference
    // outlives the move because the component itself stays at its heap address.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adds an already made component (templates build them by type name).
    Component& Attach(std::unique_ptr<Component> component, const Properties* props = nullptr);

    // dynamic_cast also matches derived types, so asking for a base class gives the first fitting
    // component in the order of attachment.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        // An inactive object cuts off its whole subtree, since nothing below it can be active.
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : m_Transform.Children())
            if (T* t = child->Owner().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object itself, then climbs to the root; inactive objects are searched too.
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = &m_Transform; t; t = t->Parent())
            if (T* c = t->Owner().template GetComponent<T>())
                return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Calls every handler of `message` on this object's components; inactive objects get nothing.
    void SendMessage(std::string_view message, const std::any& arg = {}) const;

private:
    friend class Scene;
    // Fills one shared vector on the way down, so an object's own components come before those of
    // its children.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : m_Transform.Children())
            child->Owner().template CollectInChildren<T>(out, includeInactive);
    }

    Scene& m_Scene;
    uint64_t m_Serial = 0;  // creation order within its scene
    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_Destroyed = false;
    bool m_Ended = false;  // its components had OnDisable and OnDestroy; the pass may free it
    // Declared before m_Components, so the components are destroyed first and their destructors
    // still find a transform.
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
};

}  // namespace mg
