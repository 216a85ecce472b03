#pragma once
// The view's shake, one per battle scene: `TankCameraEffect` keeps the shake force and the offset the
// cameras add this frame; `CameraEffects` is how anything in the scene reaches it (shots, blasts,
// `CameraShake` on an effect object). A scene without an effect does not shake.
#include "platform/engine/Component.h"

#include <glm/vec3.hpp>

namespace mg {
class Scene;
class Time;
}  // namespace mg

class TankCameraEffect : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Update() override;
    int UpdateOrder() const override { return -100; }  // the offset is ready before the cameras read it

    // A shake of `power` from `position`, weaker with distance and none beyond `MaxDistance`. It
    // replaces the force left from the last one.
    void Shake(const glm::vec3& power, const glm::vec3& position);

    float MaxDistance = 100;
    glm::vec3 PositionShaker{0};
    glm::vec3 forcePower{0};

private:
    mg::Time* m_Time = nullptr;
};

class CameraEffects {
public:
    // The scene's effect: the first one that started; null while there is none.
    static TankCameraEffect* CameraFX(const mg::Scene& scene);
    static void Shake(const mg::Scene& scene, const glm::vec3& power, const glm::vec3& position);
};

// On a tank-mounted camera: it keeps its place in the tank and takes the shake on top. When it starts
// it switches its image effects by the account's graphics level (the sight's own table: grain at the
// top level, except on the title).
class TankCameraFPS : public mg::Component {
public:
    void Start() override;
    void Update() override;

    glm::vec3 positionTemp{0};
};

// On an effect object (a blast): shakes the view each time the object is switched on. Settings:
// "power" [x, y, z] (0, 1, 0).
class CameraShake : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void OnEnable() override;

    glm::vec3 Power{0, 1, 0};
};
