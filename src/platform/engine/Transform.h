#pragma once
// Position, rotation and scale of a scene object within its parent, and the parent/child hierarchy.
#include "platform/engine/MathUtil.h"

#include <string_view>
#include <vector>

namespace mg {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return m_Owner; }

    const glm::vec3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& p) { m_LocalPosition = p; }
    const glm::quat& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& q) { m_LocalRotation = glm::normalize(q); }
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& s) { m_LocalScale = s; }
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(m_LocalRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { m_LocalRotation = QuatFromEuler(degrees); }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));

    Transform* Parent() const { return m_Parent; }
    // Keeps the world pose by default, like moving an object in an editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* Child(int index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    // A child by name or by a path "a/b/c" below this transform; inactive children are found too.
    Transform* Find(std::string_view path) const;
    // Children become roots at once, so a list can be emptied and refilled within one frame.
    void DetachChildren();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class Scene;
    void RemoveChild(Transform* child);

    GameObject& m_Owner;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1, 0, 0, 0};
    glm::vec3 m_LocalScale{1.0f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};

}  // namespace mg
