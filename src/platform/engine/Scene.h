#pragma once
// A scene owns its objects and runs their components' callbacks. Destruction is deferred to the end of
// the frame, so nothing is freed while the scene iterates it.
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace mg {

class ObjectTemplate;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();  // ends every object: OnDisable, then OnDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }

    // A new empty object, active, under `parent` (a root when null). Its components get Awake as they
    // are added.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template's object tree under `parent`; Awake and OnEnable run once the whole tree
    // exists. Null when the template is broken (already reported).
    GameObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // The first active object with that name (or root-down path "a/b"), in hierarchy order.
    GameObject* Find(std::string_view nameOrPath) const;
    // Any object with that name or path, active or not.
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The tag index itself: every object with the tag in creation order, inactive and destroyed ones
    // too (callers skip those). Kept as objects are made, retagged and freed; valid until the next
    // change, so read it at once.
    const std::vector<GameObject*>& Tagged(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& o : m_Objects)
            if (!o->IsDestroyed() && (includeInactive || o->ActiveInHierarchy()))
                if (T* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& o : m_Objects)
            if (!o->IsDestroyed() && (includeInactive || o->ActiveInHierarchy()))
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    // The component T on the object `objectName`, made on first use: per-scene services (a sound
    // manager, a request client) live and die with the scene this way.
    template <class T>
    T& Singleton(std::string_view objectName)
    {
        for (const auto& o : m_Objects)
            if (!o->IsDestroyed() && o->Name() == objectName)
                if (T* t = o->GetComponent<T>())
                    return *t;
        return CreateObject(std::string(objectName)).AddComponent<T>();
    }

    // The live (enabled, on an active object) components of type T, in creation order. The scene keeps
    // the list as components are enabled, disabled and destroyed, so systems read it every frame
    // without searching the scene; the first call for a type starts it.
    template <class T>
    std::vector<T*> Live() const
    {
        std::vector<T*> out;
        for (Component* c : LiveList(typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }))
            out.push_back(static_cast<T*>(c));
        return out;
    }

    // Objects made once and used again (shells, effects); it ends with the scene.
    ObjectPool& Pool() { return m_Pool; }
    // The scene is ending: objects are being ended and freed.
    bool Ending() const { return m_Ending; }

    const std::vector<Transform*>& Roots() const { return m_Roots; }
    size_t ObjectCount() const { return m_Objects.size(); }
    size_t ComponentCount() const { return m_Components.size(); }

    // Frame phases, in this order, run by the Application.
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();  // deferred destroys

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void Activate(GameObject& object, bool active);
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void OnParentChanged(GameObject& object, Transform* oldParent, bool wasActive);
    void MarkDestroyed(GameObject& object);
    void EndObject(GameObject& object);
    void EndComponent(Component& c);
    GameObject* FindIn(std::string_view nameOrPath, bool includeInactive) const;
    const std::vector<Component*>& LiveList(std::type_index type, bool (*matches)(Component&)) const;
    void Tag(GameObject& object);
    void Untag(GameObject& object);
    template <class Fn>
    void ForEachLive(Fn&& fn);
    const std::vector<Component*>& RunOrder();

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Objects;  // creation order
    std::vector<Transform*> m_Roots;                     // hierarchy order of root objects
    std::vector<Component*> m_Components;                // creation order
    std::vector<Component*> m_RunOrder;                  // the order callbacks run: by UpdateOrder, then creation
    bool m_RunOrderStale = false;
    bool m_StartPending = false;  // a component went live that has not started
    bool m_PendingDestroy = false;
    bool m_Ending = false;
    uint64_t m_NextSerial = 1;
    struct LiveKind {
        bool (*matches)(Component&);
        std::vector<Component*> list;  // by serial
    };
    mutable std::map<std::type_index, LiveKind> m_LiveKinds;
    std::map<std::string, std::vector<GameObject*>, std::less<>> m_Tagged;  // by serial
    ObjectPool m_Pool{*this};  // holds only handles, so it may go after the objects
};

}  // namespace mg
