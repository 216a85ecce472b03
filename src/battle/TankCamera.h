#pragma once
// The battle's cameras on the camera rig: the rig's own follow camera first, then the cameras mounted
// in the player's tank (the gun sight). Exactly one is on; the camera button steps through them. The
// follow camera trails the player's gun (else turret, else tank) along the target's up axis, which the
// gun models run back along the barrel, so it sits behind the barrel looking along it, and it takes the
// scene's camera shake. Settings: "offset" [x, y, z] (0, 0.5, 0), "distance" (5), "damping" (0.5),
// "sightOverlay" (the path of the reticle shown while a tank-mounted view is on; none by default).
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace mg {
class Camera;
class GameObject;
}  // namespace mg
class DataManager;

class TankCamera : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    int UpdateOrder() const override { return 900; }  // after the tanks have moved this frame

    void AddCamera(mg::Camera* cam);
    // Every camera among root's parts, in hierarchy order, switched off ones included.
    void AddCameras(mg::GameObject& root);
    void SwitchCameras();
    void ClearCameras();
    // The first camera of the list that is present and on; null when none is.
    mg::Camera* ActiveCamera() const;

    mg::Ref<mg::GameObject> Target;
    std::vector<mg::Ref<mg::Camera>> Cameras;  // a destroyed camera stays, as an empty entry
    int indexCamera = 0;
    glm::vec3 Offset{0, 0.5f, 0};
    float Distance = 5;
    float Damping = 0.5f;
    std::shared_ptr<const mg::AudioClip> m_acZoom;

private:
    static void SwitchOn(mg::Camera& cam, bool on);
    // The reticle is up while a tank-mounted view is.
    void ShowSightOverlay();
    mg::Ref<mg::Camera> m_RigCamera;
    mg::Ref<mg::GameObject> m_LastTarget;
    std::string m_strSightOverlay;
    mg::Ref<mg::GameObject> m_objSightOverlay;
    DataManager* m_Data = nullptr;
};

// What the cameras follow on a tank: its gun when it has one, else its turret, else the tank itself.
class Tank;
mg::GameObject* CameraTargetOf(Tank& tank);
// The player's tank in the scene, through its marker; null while there is none.
Tank* FindPlayerTank(const mg::Scene& scene);
