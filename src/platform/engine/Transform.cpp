/*
 * Derives world-space poses from stored local position, rotation and scale, and edits the tree of
 * parents and children. World values are not cached: reading one walks m_Parent up to the root, so
 * a change to an ancestor shows at the next read. World setters convert through the parent and
 * store only local values. A transform is listed in its parent's m_Children or, without a parent,
 * in the scene's m_Roots; SetParent moves it between these lists and then tells the scene.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace mg {

glm::mat4 Transform::LocalMatrix() const
{
    // The product is translate * rotate * scale, so a point is scaled first, then turned, then
    // moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_LocalPosition);
    m *= glm::mat4_cast(m_LocalRotation);
    return glm::scale(m, m_LocalScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    return m_Parent ? m_Parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const
{
    return m_Parent ? glm::vec3(m_Parent->LocalToWorldMatrix() * glm::vec4(m_LocalPosition, 1.0f)) : m_LocalPosition;
}

void Transform::SetPosition(const glm::vec3& world)
{
    m_LocalPosition = m_Parent ? glm::vec3(m_Parent->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const
{
    // Normalized at each level so that rounding does not build up along a deep chain.
    return m_Parent ? glm::normalize(m_Parent->Rotation() * m_LocalRotation) : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& world)
{
    m_LocalRotation = glm::normalize(m_Parent ? glm::inverse(m_Parent->Rotation()) * world : world);
}

// Multiplies scales per axis and ignores rotation: a parent of (2,1,1) over a local (3,1,1) gives
// (6,1,1).
glm::vec3 Transform::LossyScale() const { return m_Parent ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space)
{
    // TransformDirection turns delta but does not scale it, so its length stays in world units in
    // both spaces.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space)
{
    const glm::quat r = QuatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(m_LocalRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up)
{
    SetRotation(LookRotation(worldTarget - Position(), up));
}

Transform* Transform::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? m_Children[static_cast<size_t>(index)] : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at this, so a transform counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor)
            return true;
    return false;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_Parent)
        return;
    if (parent && (parent->IsChildOf(*this) || &parent->Owner().GetScene() != &m_Owner.GetScene())) {
        LogError("cannot parent '", m_Owner.Name(), "' under '", parent->Owner().Name(),
                 "': it would make a loop or cross scenes");
        return;
    }
    // Taken before the links change, because the world getters go through m_Parent.
    const bool wasActive = m_Owner.ActiveInHierarchy();
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    Transform* oldParent = m_Parent;
    if (oldParent)
        oldParent->RemoveChild(this);
    else
        std::erase(m_Owner.GetScene().m_Roots, this);
    m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(this);
    else
        m_Owner.GetScene().m_Roots.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The local scale is the old world scale divided by the new parent's: 6 under a parent of
        // 2 becomes 3. A zero parent axis keeps the world value instead of dividing by zero.
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        m_LocalScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                 parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    m_Owner.GetScene().OnParentChanged(m_Owner, oldParent, wasActive);
}

void Transform::RemoveChild(Transform* child) { std::erase(m_Children, child); }

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // For "a/b" name is "a" and path then becomes "b"; without a slash, substr takes all that
        // is left. The first match in sibling order is final: a later sibling of the same name is
        // not tried if the rest of the path fails.
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->m_Children)
            if (c->Owner().Name() == name && !c->Owner().IsDestroyed()) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren()
{
    // Loops over a copy, since SetParent erases each child from m_Children.
    const std::vector<Transform*> children = m_Children;
    for (Transform* c : children)
        c->SetParent(nullptr, true);
}

int Transform::SiblingIndex() const
{
    const auto& list = m_Parent ? m_Parent->m_Children : m_Owner.GetScene().m_Roots;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& list = m_Parent ? m_Parent->m_Children : m_Owner.GetScene().m_Roots;
    std::erase(list, this);
    // Clamped after the erase, so the size means "last": moving A in {A,B,C} to 5 leaves {B,C},
    // clamps to 2 and gives {B,C,A}. SetAsLastSibling depends on this.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

}  // namespace mg
