#include "platform/engine/Scene.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace mg {

namespace {
constexpr int kDestroyRounds = 64;
}  // namespace

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene()
{
    m_Ending = true;
    // Handlers may create or destroy objects while the scene ends; keep going until nothing is left
    // (a handler that always makes a new object gets a few rounds, not forever).
    for (int round = 0; !m_Objects.empty() && round < 16; ++round) {
        for (Transform* root : std::vector<Transform*>(m_Roots))
            MarkDestroyed(root->Owner());
        m_PendingDestroy = true;
        RunEndOfFrame();
    }
    m_Components.clear();
    m_RunOrder.clear();
    m_LiveKinds.clear();
    m_Tagged.clear();
    m_Roots.clear();
    m_Objects.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent)
{
    m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *m_Objects.back();
    object.m_Serial = m_NextSerial++;
    Tag(object);
    Transform& t = object.GetTransform();
    if (parent && &parent->Owner().GetScene() == this) {
        t.m_Parent = parent;
        parent->m_Children.push_back(&t);
    } else {
        m_Roots.push_back(&t);
    }
    return object;
}

void Scene::AwakeAndEnable(Component& c)
{
    if (c.m_Destroyed)
        return;
    if (!c.m_Awoken) {
        c.m_Awoken = true;
        c.Awake();
    }
    if (c.m_Enabled && !c.m_Live && !c.m_Destroyed && c.Owner().ActiveInHierarchy()) {
        c.m_Live = true;
        m_StartPending = m_StartPending || !c.m_Started;
        for (auto& [type, kind] : m_LiveKinds)
            if (kind.matches(c)) {
                auto at = std::lower_bound(kind.list.begin(), kind.list.end(), c.m_Serial,
                                           [](const Component* a, uint64_t s) { return a->m_Serial < s; });
                kind.list.insert(at, &c);
            }
        c.OnEnable();
    }
}

void Scene::Disable(Component& c)
{
    if (!c.m_Live)
        return;
    c.m_Live = false;
    for (auto& [type, kind] : m_LiveKinds)
        if (kind.matches(c))
            std::erase(kind.list, &c);
    c.OnDisable();
}

void Scene::Activate(GameObject& object, bool active)
{
    // The size is read anew each round because a callback can attach components; the flags turn a
    // second visit to one of them into a no-op.
    for (size_t i = 0; i < object.m_Components.size(); ++i) {
        if (object.ActiveInHierarchy() != active)
            return;  // a callback flipped it back; that call did the work
        Component& c = *object.m_Components[i];
        if (active)
            AwakeAndEnable(c);
        else
            Disable(c);
    }
    // A child whose own flag is off was inactive before and stays so, which is why its subtree is
    // left alone.
    for (Transform* child : std::vector<Transform*>(object.GetTransform().Children()))
        if (child->Owner().ActiveSelf() && !child->Owner().IsDestroyed())
            Activate(child->Owner(), active);
}

// wasActive must be read before the move. Going from one active parent to another changes nothing
// and runs no callback.
void Scene::OnParentChanged(GameObject& object, Transform* /*oldParent*/, bool wasActive)
{
    const bool now = object.ActiveInHierarchy();
    if (now != wasActive && !object.IsDestroyed())
        Activate(object, now);
}

void Scene::Destroy(GameObject& object)
{
    if (object.IsDestroyed() || &object.GetScene() != this)
        return;
    MarkDestroyed(object);
    m_PendingDestroy = true;
}

void Scene::Destroy(Component& component)
{
    if (component.m_Destroyed)
        return;
    component.m_Destroyed = true;
    m_PendingDestroy = true;
}

// The mark reaches the whole subtree at once, so lookups stop finding these objects before any of
// them has ended.
void Scene::MarkDestroyed(GameObject& object)
{
    object.m_Destroyed = true;
    for (Transform* child : object.GetTransform().Children())
        MarkDestroyed(child->Owner());
}

void Scene::EndObject(GameObject& object)
{
    if (object.m_Ended)
        return;
    object.m_Ended = true;
    object.m_Destroyed = true;  // also for what a handler put under a dying parent this round
    // Children end before their parent: a parent's OnDestroy can still rely on nothing below it. One a
    // handler moved elsewhere meanwhile ends where it went.
    for (Transform* child : std::vector<Transform*>(object.GetTransform().Children()))
        if (child->Parent() == &object.GetTransform())
            EndObject(child->Owner());
    for (size_t i = 0; i < object.m_Components.size(); ++i)
        EndComponent(*object.m_Components[i]);
}

void Scene::EndComponent(Component& c)
{
    c.m_Destroyed = true;  // first, so an OnDisable cannot enable it again
    Disable(c);
    if (c.m_Awoken) {
        c.m_Awoken = false;  // OnDestroy once
        c.OnDestroy();
    }
}

void Scene::RunEndOfFrame()
{
    // Handlers may destroy more while things end: a further round of this same pass ends and frees
    // those, so no destroyed object outlasts its frame. Only what has ended is freed. A chain that never
    // stops gets a bounded number of rounds and carries on in the next frame's pass.
    for (int round = 0; m_PendingDestroy && round < kDestroyRounds; ++round) {
        m_PendingDestroy = false;
        // Tops of destroyed subtrees, marked again for what was put under them since the Destroy.
        std::vector<GameObject*> tops;
        for (const auto& o : m_Objects) {
            const Transform* parent = o->GetTransform().Parent();
            if (o->IsDestroyed() && !o->m_Ended && (!parent || !parent->Owner().IsDestroyed()))
                tops.push_back(o.get());
        }
        for (GameObject* top : tops)
            MarkDestroyed(*top);
        for (GameObject* top : tops)
            EndObject(*top);
        // Components destroyed on their own, on objects that stay. Handlers may add objects, so by index.
        for (size_t i = 0; i < m_Objects.size(); ++i) {
            GameObject& o = *m_Objects[i];
            if (o.IsDestroyed())
                continue;
            for (size_t k = 0; k < o.m_Components.size(); ++k)
                if (o.m_Components[k]->m_Destroyed)
                    EndComponent(*o.m_Components[k]);
        }

        // Free what has ended; no handler runs from here on. What a handler put under an ended object
        // after it ended becomes a destroyed root, for the next round.
        for (const auto& o : m_Objects) {
            if (!o->m_Ended)
                continue;
            Transform& t = o->GetTransform();
            if (t.m_Parent && !t.m_Parent->Owner().m_Ended)
                t.m_Parent->RemoveChild(&t);
            for (Transform* child : t.m_Children)
                if (!child->Owner().m_Ended) {
                    child->m_Parent = nullptr;
                    m_Roots.push_back(child);
                    MarkDestroyed(child->Owner());
                    m_PendingDestroy = true;
                }
        }
        std::erase_if(m_Roots, [](const Transform* t) { return t->Owner().m_Ended; });
        const auto finished = [](const Component* c) { return c->m_Destroyed && !c->m_Live && !c->m_Awoken; };
        std::erase_if(m_Components, [&](const Component* c) { return c->Owner().m_Ended || finished(c); });
        m_RunOrderStale = true;
        for (const auto& o : m_Objects) {
            if (o->m_Ended)
                Untag(*o);
            else
                std::erase_if(o->m_Components, [&](const auto& c) { return finished(c.get()); });
        }
        std::erase_if(m_Objects, [](const auto& o) { return o->m_Ended; });
    }
}

const std::vector<Component*>& Scene::RunOrder()
{
    // Rebuilt at the start of a pass after components came or went, never during one: components added
    // during a pass wait for the next.
    if (m_RunOrderStale) {
        m_RunOrderStale = false;
        m_RunOrder = m_Components;
        std::stable_sort(m_RunOrder.begin(), m_RunOrder.end(),
                         [](const Component* a, const Component* b) { return a->UpdateOrder() < b->UpdateOrder(); });
    }
    return m_RunOrder;
}

void Scene::RunStart()
{
    // A Start may add components that start in this same pass (as they did before there was an order):
    // keep going until a pass finds none left.
    for (bool more = m_StartPending; more;) {
        more = false;
        m_StartPending = false;
        const std::vector<Component*> order = RunOrder();
        for (Component* c : order)
            if (c->m_Live && !c->m_Started && !c->m_Destroyed && !c->Owner().IsDestroyed()) {
                c->m_Started = true;
                c->Start();
                more = more || m_StartPending;
            }
    }
}

template <class Fn>
void Scene::ForEachLive(Fn&& fn)
{
    const std::vector<Component*>& order = RunOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        Component* c = order[i];
        if (c->m_Live && c->m_Started && !c->m_Destroyed && !c->Owner().IsDestroyed())
            fn(*c);
    }
}

void Scene::RunFixedUpdate()
{
    ForEachLive([](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate()
{
    ForEachLive([](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate()
{
    ForEachLive([](Component& c) { c.LateUpdate(); });
}

// Looks for the first name at any depth and hands the rest to that object's transform:
// "Lobby/Panel/Ok" finds a Lobby anywhere, then "Panel/Ok" below it. A leading slash is dropped
// and does not tie the search to the roots.
GameObject* Scene::FindIn(std::string_view nameOrPath, bool includeInactive) const
{
    if (!nameOrPath.empty() && nameOrPath.front() == '/')
        nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);

    // Depth first in hierarchy order, so the first match is the one a reader of the layout expects.
    std::vector<Transform*> stack(m_Roots.rbegin(), m_Roots.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& o = t->Owner();
        // Its children carry the mark too, so the whole subtree can be skipped.
        if (o.IsDestroyed())
            continue;
        if (o.Name() == first) {
            GameObject* hit = &o;
            // A trailing slash leaves nothing to search for, so "Lobby/" matches Lobby itself.
            if (!rest.empty()) {
                Transform* below = t->Find(rest);
                hit = below ? &below->Owner() : nullptr;
            }
            // A failed match does not end the search; a later object of the same name may still
            // hold the path.
            if (hit && (includeInactive || hit->ActiveInHierarchy()))
                return hit;
        }
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const { return FindIn(nameOrPath, false); }
GameObject* Scene::FindIncludingInactive(std::string_view nameOrPath) const { return FindIn(nameOrPath, true); }

void Scene::Tag(GameObject& object)
{
    auto& list = m_Tagged[object.Tag()];
    auto at = std::lower_bound(list.begin(), list.end(), object.m_Serial,
                               [](const GameObject* a, uint64_t s) { return a->m_Serial < s; });
    list.insert(at, &object);
}

void Scene::Untag(GameObject& object)
{
    if (auto it = m_Tagged.find(object.Tag()); it != m_Tagged.end()) {
        std::erase(it->second, &object);
        if (it->second.empty())
            m_Tagged.erase(it);
    }
}

GameObject* Scene::FindWithTag(std::string_view tag) const
{
    if (auto it = m_Tagged.find(tag); it != m_Tagged.end())
        for (GameObject* o : it->second)
            if (!o->IsDestroyed() && o->ActiveInHierarchy())
                return o;
    return nullptr;
}

const std::vector<GameObject*>& Scene::Tagged(std::string_view tag) const
{
    static const std::vector<GameObject*> kNone;
    auto it = m_Tagged.find(tag);
    return it == m_Tagged.end() ? kNone : it->second;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    if (auto it = m_Tagged.find(tag); it != m_Tagged.end())
        for (GameObject* o : it->second)
            if (!o->IsDestroyed() && o->ActiveInHierarchy())
                out.push_back(o);
    return out;
}

const std::vector<Component*>& Scene::LiveList(std::type_index type, bool (*matches)(Component&)) const
{
    auto it = m_LiveKinds.find(type);
    if (it == m_LiveKinds.end()) {
        LiveKind kind{matches, {}};
        for (Component* c : m_Components)  // creation order, so by serial
            if (c->m_Live && matches(*c))
                kind.list.push_back(c);
        it = m_LiveKinds.emplace(type, std::move(kind)).first;
    }
    return it->second.list;
}

}  // namespace mg

#include "platform/engine/Registry.h"
#include "platform/engine/Templates.h"

namespace mg {

GameObject* Scene::Instantiate(const ObjectTemplate& tmpl, Transform* parent)
{
    const std::vector<GameObject*> built = tmpl.Build(*this, parent);
    return built.empty() ? nullptr : built.front();
}

GameObject* Scene::Instantiate(std::string_view templatePath, Transform* parent)
{
    const ObjectTemplate* tmpl = Registry::Current().Get<Templates>().Load(templatePath);
    return tmpl ? Instantiate(*tmpl, parent) : nullptr;
}

}  // namespace mg
