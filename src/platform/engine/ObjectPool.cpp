/*
 * Keeps one Kind per template address and recycles the object trees built from it. Take pops an
 * instance off the kind's free list or has Build make one; Return looks the instance up in
 * m_ByObject, parks it under the holder and lets Reset restore it from the snapshot recorded at
 * the kind's first Build. The scene owns the objects and can destroy them without telling the
 * pool, so the pool holds Refs and checks for both an empty Ref and IsDestroyed.
 */
#include "platform/engine/ObjectPool.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"

#include <algorithm>

namespace mg {

namespace {

// A node's position in `out` is its identity: Reset pairs entry i here with entry i of the kind's
// snapshot, so both must come from this same walk.
void CollectTree(GameObject& object, std::vector<Ref<GameObject>>& out)
{
    out.emplace_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectTree(child->Owner(), out);
}

const ObjectTemplate* LoadTemplate(std::string_view path)
{
    Templates* templates = Registry::Current().Find<Templates>();
    if (!templates) {
        LogError("no templates to pool '", path, "' from");
        return nullptr;
    }
    return templates->Load(path);
}

}  // namespace

ObjectPool::ObjectPool(Scene& scene) : m_Scene(scene) {}

ObjectPool::~ObjectPool() = default;

// Made on first use, and again if the old one was destroyed. It must stay inactive, since that
// alone keeps the waiting objects from being live.
Transform& ObjectPool::Holder()
{
    if (!m_Holder || m_Holder->IsDestroyed()) {
        GameObject& holder = m_Scene.CreateObject("ObjectPool");
        holder.SetActive(false);
        m_Holder.Reset(&holder);
    }
    return m_Holder->GetTransform();
}

// A std::map leaves its elements in place when others are added, so the Kind pointers held in
// m_ByObject stay valid until Clear.
ObjectPool::Kind& ObjectPool::KindOf(const ObjectTemplate& tmpl) { return m_Kinds[&tmpl]; }

void ObjectPool::Forget(Kind& kind)
{
    // The free list goes first because it points into `instances`, whose entries are deleted next.
    std::erase_if(kind.free, [](const Instance* i) { return !i->root || i->root->IsDestroyed(); });
    std::erase_if(kind.instances, [this](const std::unique_ptr<Instance>& i) {
        // An object marked destroyed but not yet freed still has a live Ref; its instance stays
        // until the scene has freed it.
        if (i->root)
            return false;
        // The address may have been reused: if a newer root landed on it, the entry already
        // belongs to that root's instance and must stay.
        if (auto it = m_ByObject.find(i->key); it != m_ByObject.end() && it->second.second == i.get())
            m_ByObject.erase(it);
        return true;
    });
}

ObjectPool::Instance* ObjectPool::Build(const ObjectTemplate& tmpl, Kind& kind)
{
    Forget(kind);
    // Built under the switched-off holder, so nothing wakes until it is taken.
    const std::vector<GameObject*> built = tmpl.Build(m_Scene, &Holder());
    if (built.empty())
        return nullptr;
    for (size_t i = 1; i < built.size(); ++i) {
        LogWarn("pooled template ", tmpl.Source(), " has more than one root; only the first is used");
        m_Scene.Destroy(*built[i]);
    }
    auto instance = std::make_unique<Instance>();
    instance->key = built.front();
    instance->root.Reset(built.front());
    CollectTree(*built.front(), instance->nodes);
    // Recorded from the kind's first build only, before any use can change it; later instances are
    // reset to the same values.
    if (kind.nodes.empty())
        for (const Ref<GameObject>& node : instance->nodes) {
            const GameObject& o = *node;
            const Transform& t = o.GetTransform();
            NodeState state{o.Name(),          o.Tag(),        o.Layer(),         o.ActiveSelf(),
                            t.LocalPosition(), t.LocalScale(), t.LocalRotation(), {}};
            for (const auto& c : o.Components())
                state.enabled.push_back(c->Enabled());
            kind.nodes.push_back(std::move(state));
        }
    Instance* raw = instance.get();
    m_ByObject[built.front()] = {&kind, raw};
    kind.instances.push_back(std::move(instance));
    return raw;
}

int ObjectPool::Prewarm(const ObjectTemplate& tmpl, int count)
{
    Kind& kind = KindOf(tmpl);
    Forget(kind);
    // Counts free objects, not built ones: with 3 free and a count of 5 this builds 2; with 8 free
    // it builds none and returns 8.
    while (static_cast<int>(kind.free.size()) < count) {
        Instance* instance = Build(tmpl, kind);
        if (!instance)
            break;
        kind.free.push_back(instance);
    }
    return static_cast<int>(kind.free.size());
}

int ObjectPool::Prewarm(std::string_view templatePath, int count)
{
    const ObjectTemplate* tmpl = LoadTemplate(templatePath);
    return tmpl ? Prewarm(*tmpl, count) : 0;
}

GameObject* ObjectPool::Take(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent)
{
    Kind& kind = KindOf(tmpl);
    Instance* instance = nullptr;
    while (!instance && !kind.free.empty()) {
        instance = kind.free.back();
        kind.free.pop_back();
        if (!instance->root || instance->root->IsDestroyed())
            instance = nullptr;  // destroyed while it waited
    }
    if (!instance)
        instance = Build(tmpl, kind);
    if (!instance)
        return nullptr;
    instance->free = false;
    GameObject& object = *instance->root;
    Transform& t = object.GetTransform();
    // Posed while still under the holder (which stands at the origin), so OnEnable already sees where
    // it is; the move out keeps that pose and switches it on.
    Transform& holder = Holder();
    if (t.Parent() != &holder)
        t.SetParent(&holder, true);
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Under the inactive holder this sets only the root's own flag; components go live in the
    // SetParent below.
    object.SetActive(true);
    t.SetParent(parent, true);
    return &object;
}

GameObject* ObjectPool::Take(std::string_view templatePath, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent)
{
    const ObjectTemplate* tmpl = LoadTemplate(templatePath);
    return tmpl ? Take(*tmpl, position, rotation, parent) : nullptr;
}

bool ObjectPool::Owns(const GameObject& object) const
{
    auto it = m_ByObject.find(&object);
    return it != m_ByObject.end() && it->second.second->root == &object;
}

bool ObjectPool::Return(GameObject& object)
{
    auto it = m_ByObject.find(&object);
    // An ordinary object can sit at the address of a dead pooled one. The dead instance's Ref then
    // reads null, and the comparison turns the object away.
    if (it == m_ByObject.end() || it->second.second->root != &object)
        return false;
    auto [kind, instance] = it->second;
    // Without the free test a second Return would list the instance twice, and two Takes would
    // share one object.
    if (instance->free || object.IsDestroyed())
        return false;
    if (m_Scene.Ending()) {
        m_Scene.Destroy(object);
        return true;
    }
    // Comes before Reset so that the resets reach a tree that is no longer live, and so that they
    // also overwrite whatever OnDisable changed.
    object.GetTransform().SetParent(&Holder(), false);  // OnDisable runs here
    Reset(*kind, *instance);
    instance->free = true;
    kind->free.push_back(instance);
    return true;
}

void ObjectPool::Reset(const Kind& kind, Instance& instance)
{
    // Below the holder nothing is live, so these changes call no component back.
    const size_t count = std::min(kind.nodes.size(), instance.nodes.size());
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = instance.nodes[i].Get();
        if (!o || o->IsDestroyed())
            continue;
        const NodeState& state = kind.nodes[i];
        o->SetName(state.name);
        o->SetTag(state.tag);
        o->SetLayer(state.layer);
        o->SetActive(i == 0 || state.active);  // the root is switched on by Take
        Transform& t = o->GetTransform();
        t.SetLocalPosition(state.position);
        t.SetLocalRotation(state.rotation);
        t.SetLocalScale(state.scale);
        const auto& components = o->Components();
        // With 3 recorded switches and 4 components, the first three are restored and the fourth
        // keeps its state; the shorter list sets the limit.
        for (size_t c = 0; c < std::min(components.size(), state.enabled.size()); ++c)
            if (!components[c]->IsDestroyed())
                components[c]->SetEnabled(state.enabled[c]);
    }
}

void ObjectPool::Clear()
{
    // Scene::Destroy only marks objects and leaves the handlers to the end of the frame, so no
    // callback can alter these lists during the walk.
    for (auto& [tmpl, kind] : m_Kinds)
        for (Instance* instance : kind.free)
            if (GameObject* o = instance->root.Get())
                m_Scene.Destroy(*o);
    m_Kinds.clear();
    m_ByObject.clear();
}

int ObjectPool::FreeCount(const ObjectTemplate& tmpl) const
{
    auto it = m_Kinds.find(&tmpl);
    if (it == m_Kinds.end())
        return 0;
    // Dead entries stay listed until Forget or Take drops them, so the list's size alone could be
    // too high.
    return static_cast<int>(std::count_if(it->second.free.begin(), it->second.free.end(),
                                          [](const Instance* i) { return i->root && !i->root->IsDestroyed(); }));
}

int ObjectPool::TakenCount(const ObjectTemplate& tmpl) const { return BuiltCount(tmpl) - FreeCount(tmpl); }

int ObjectPool::BuiltCount(const ObjectTemplate& tmpl) const
{
    auto it = m_Kinds.find(&tmpl);
    if (it == m_Kinds.end())
        return 0;
    return static_cast<int>(
        std::count_if(it->second.instances.begin(), it->second.instances.end(),
                      [](const std::unique_ptr<Instance>& i) { return i->root && !i->root->IsDestroyed(); }));
}

}  // namespace mg
