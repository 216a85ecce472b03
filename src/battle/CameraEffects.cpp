/*
 * Turns a shake request into a fading offset on the cameras. CameraEffects hands the request to
 * the scene's first live TankCameraEffect, which stores it as a force; Update shrinks that force
 * and swings it into PositionShaker. TankCameraFPS adds the offset to its resting place on each
 * update, and CameraShake sends a request when its object is enabled.
 */
#include "battle/CameraEffects.h"

#include "core/Constants.h"
#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "startup/TitleGraphics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

void TankCameraEffect::Configure(const mg::Properties& props) { MaxDistance = props.Float("maxDistance", MaxDistance); }

void TankCameraEffect::Awake() { m_Time = Require<mg::Time>(); }

void TankCameraEffect::Shake(const glm::vec3& power, const glm::vec3& position)
{
    // Also keeps the division below away from zero.
    if (MaxDistance <= 0)
        return;
    const float d = glm::distance(GetTransform().Position(), position);
    // With MaxDistance 100, a blast 25 away keeps 0.75 of its power, with the sign turned. From
    // 100 on the force is zero, which also ends a shake still under way.
    forcePower = -power * (std::clamp(MaxDistance - d, 0.0f, MaxDistance) / MaxDistance);
}

// A frame of 0.02 s takes off a tenth of the force. The factor stops at 1, so a frame longer than
// 0.2 s brings it to zero instead of reversing it.
void TankCameraEffect::Update()
{
    if (!m_Time)
        return;
    // Decays by about e every 0.2 s; the cosine makes it a judder rather than a push.
    forcePower += (glm::vec3(0) - forcePower) * std::min(1.0f, m_Time->DeltaTime() * 5);
    PositionShaker = std::cos(m_Time->TimeSinceStart() * 80) * forcePower;
}

TankCameraEffect* CameraEffects::CameraFX(const mg::Scene& scene)
{
    const auto live = scene.Live<TankCameraEffect>();
    return live.empty() ? nullptr : live.front();
}

void CameraEffects::Shake(const mg::Scene& scene, const glm::vec3& power, const glm::vec3& position)
{
    if (TankCameraEffect* fx = CameraFX(scene))
        fx->Shake(power, position);
}

void TankCameraFPS::Start()
{
    // The fixed base for each later update; adding the offset to the current position instead
    // would let the camera drift.
    positionTemp = GetTransform().LocalPosition();
    mg::Camera* cam = Owner().GetComponent<mg::Camera>();
    if (!cam)
        return;
    DataManager& dm = DataManager::Instance();
    const int32_t g = dm.GetAccount().m_nGraphics;
    // The rig's table, with grain on top at the highest level.
    TitleGraphics::ForLevel(g).ApplyTo(*cam);
    cam->SetEffectEnabled(mg::ImageEffect::NoiseGrain, g >= 4 && dm.m_nGameState != GameState::TITLE);
}

void TankCameraFPS::Update()
{
    if (const TankCameraEffect* fx = CameraEffects::CameraFX(GetScene()))
        GetTransform().SetLocalPosition(positionTemp + fx->PositionShaker);
}

void CameraShake::Configure(const mg::Properties& props) { Power = props.Vec3("power", Power); }

void CameraShake::OnEnable() { CameraEffects::Shake(GetScene(), Power, GetTransform().Position()); }
