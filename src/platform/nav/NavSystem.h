#pragma once
// Navigation's part in the frame: the crowd of NavMeshAgents on the current navigation mesh. In each
// fixed step, after the components' FixedUpdate and before physics, agents moved from code are put
// where their objects are, the crowd advances by the step, and each agent's object follows its agent:
// the crowd and physics move things on one clock, and a kinematic body on an agent's object takes
// the pose the agent wrote. A world scene hands its mesh over at start;
// the mesh is let go when the scene ends.
#include "platform/engine/Application.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class dtCrowd;

namespace mg {

class NavMesh;
class NavMeshAgent;

class NavSystem : public FrameSystem {
public:
    static constexpr int kMaxAgents = 128;
    static constexpr float kMaxAgentRadius = 4.0f;

    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    void Run(FramePhase phase) override;
    void OnSceneUnloading(Scene& scene) override;

    // Agents already enabled move over to the new mesh (or off any mesh, for null).
    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    NavMesh* Mesh() const { return m_Mesh.get(); }

    // One crowd update of `deltaTime` seconds (the fixed step calls it with Time::kFixedStep).
    void Update(float deltaTime);
    size_t AgentCount() const { return m_Agents.size(); }

private:
    friend class NavMeshAgent;
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent, const glm::vec3& position);
    void Unplace(NavMeshAgent& agent);
    void ApplyParams(NavMeshAgent& agent, float speedCap);
    bool RequestTarget(NavMeshAgent& agent);
    void Halt(NavMeshAgent& agent);
    float Remaining(const NavMeshAgent& agent, bool* pathEnds) const;
    void Follow(NavMeshAgent& agent, float deltaTime);

    std::shared_ptr<NavMesh> m_Mesh;
    dtCrowd* m_Crowd = nullptr;
    std::vector<NavMeshAgent*> m_Agents;
    bool m_ReportedFull = false;
};

}  // namespace mg
