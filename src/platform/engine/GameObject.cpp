/*
 * Keeps an object's active state, tag and components in step with its scene, and delivers messages
 * to its components.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"

namespace mg {

GameObject::GameObject(Scene& scene, std::string name) : m_Scene(scene), m_Name(std::move(name)), m_Transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const
{
    for (const Transform* t = &m_Transform; t; t = t->Parent())
        if (!t->Owner().m_ActiveSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
        return;
    // Under an inactive parent both values are false, so the flag changes without telling the
    // scene.
    const bool was = ActiveInHierarchy();
    m_ActiveSelf = active;
    const bool now = ActiveInHierarchy();
    if (was != now && !m_Destroyed)
        m_Scene.Activate(*this, now);
}

std::string GameObject::Path() const
{
    std::string path = m_Name;
    for (const Transform* t = m_Transform.Parent(); t; t = t->Parent())
        path = t->Owner().Name() + "/" + path;
    return path;
}

void GameObject::SetTag(std::string tag)
{
    if (tag == m_Tag)
        return;
    // Untag is called while m_Tag still holds the old tag, Tag once it holds the new one.
    m_Scene.Untag(*this);
    m_Tag = std::move(tag);
    m_Scene.Tag(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const Properties* props)
{
    Component& c = *component;
    // Owner and serial are set before Configure and Awake, which may use them. Configure comes
    // first so that Awake sees the settings.
    c.m_Owner = this;
    c.m_Serial = m_Scene.m_NextSerial++;
    m_Components.push_back(std::move(component));
    m_Scene.m_Components.push_back(&c);
    m_Scene.m_RunOrderStale = true;
    if (props)
        c.Configure(*props);
    if (ActiveInHierarchy() && !m_Destroyed)
        m_Scene.AwakeAndEnable(c);
    return c;
}

void GameObject::SendMessage(std::string_view message, const std::any& arg) const
{
    if (!ActiveInHierarchy())
        return;
    // A handler may add components and reallocate m_Components, so the loop walks a copy;
    // components added meanwhile miss this message. IsDestroyed is tested just before each call
    // because an earlier handler may have destroyed a later target.
    std::vector<Component*> targets;
    targets.reserve(m_Components.size());
    for (const auto& c : m_Components)
        targets.push_back(c.get());
    for (Component* c : targets)
        if (!c->IsDestroyed())
            c->HandleMessage(message, arg);
}

}  // namespace mg
