/*
 * Keeps the list of battle cameras, steps the view through it, and moves the rig behind the
 * player's gun. Awake puts the rig's own camera in first, and SwitchCameras relies on that: index
 * 0 is the plain view and any other index counts as zoomed. Update repairs the view and finds a
 * target when one is lacking; LateUpdate then places the rig, so it uses the target's position for
 * this frame.
 */
#include "battle/TankCamera.h"

#include "battle/CameraEffects.h"
#include "battle/Tank.h"
#include "battle/TankPlayer.h"
#include "core/DataManager.h"
#include "core/SoundPaths.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Binding.h"
#include "startup/SoundManager.h"

#include <glm/common.hpp>

mg::GameObject* CameraTargetOf(Tank& tank)
{
    if (tank.MainGun)
        return tank.MainGun.Get();
    if (tank.Turret)
        return tank.Turret.Get();
    return &tank.Owner();
}

Tank* FindPlayerTank(const mg::Scene& scene)
{
    const TankPlayer* player = scene.FindObjectOfType<TankPlayer>();
    return player ? player->tank.Get() : nullptr;
}

void TankCamera::Configure(const mg::Properties& props)
{
    Offset = props.Vec3("offset", Offset);
    Distance = props.Float("distance", Distance);
    Damping = props.Float("damping", Damping);
    m_strSightOverlay = props.String("sightOverlay");
}

void TankCamera::Awake()
{
    m_Data = &DataManager::Instance();
    m_RigCamera = Owner().GetComponent<mg::Camera>();
    AddCamera(m_RigCamera.Get());
    m_acZoom = SoundManager::LoadAudioClip(SoundPaths::INGAME_ZOOM);
}

void TankCamera::Start()
{
    if (!m_strSightOverlay.empty())
        m_objSightOverlay = mg::BindObject(GetScene(), m_strSightOverlay);
}

void TankCamera::AddCamera(mg::Camera* cam) { Cameras.emplace_back(cam); }

// Appends without looking for duplicates, so a tank's cameras should be added once.
void TankCamera::AddCameras(mg::GameObject& root)
{
    for (mg::Camera* cam : root.GetComponentsInChildren<mg::Camera>(true))
        AddCamera(cam);
}

void TankCamera::ClearCameras() { Cameras.clear(); }

// The listener goes with its camera, so sound is heard from the view on screen.
void TankCamera::SwitchOn(mg::Camera& cam, bool on)
{
    cam.SetEnabled(on);
    if (mg::AudioListener* listener = cam.Owner().GetComponent<mg::AudioListener>())
        listener->SetEnabled(on);
}

void TankCamera::SwitchCameras()
{
    PlayData& play = m_Data->GetPlayData();
    // With the rig's camera and one sight, the index goes from 0 to 1 with zoom on, then back to 0
    // with zoom off. An empty list also ends at 0.
    if (++indexCamera >= static_cast<int>(Cameras.size())) {
        indexCamera = 0;
        play.m_bZoom = false;
    }
    for (const mg::Ref<mg::Camera>& cam : Cameras)
        if (cam)
            SwitchOn(*cam, false);
    mg::Camera* next = Cameras.empty() ? nullptr : Cameras[static_cast<size_t>(indexCamera)].Get();
    // The entry's camera is gone and the others are already off. The overlay is hidden here, and
    // the next Update turns the rig's camera on.
    if (!next) {
        ShowSightOverlay();
        return;
    }
    SwitchOn(*next, true);
    if (indexCamera != 0) {
        SoundManager::Instance(GetScene()).PlayAudioClip(m_acZoom, false);
        play.m_bZoom = true;
    }
    ShowSightOverlay();
}

void TankCamera::ShowSightOverlay()
{
    if (!m_objSightOverlay)
        return;
    const mg::Camera* active = ActiveCamera();
    m_objSightOverlay->SetActive(active && active != m_RigCamera.Get());
}

mg::Camera* TankCamera::ActiveCamera() const
{
    for (const mg::Ref<mg::Camera>& cam : Cameras)
        if (cam && cam->Enabled() && cam->Owner().ActiveInHierarchy())
            return cam.Get();
    return nullptr;
}

void TankCamera::Update()
{
    // A sight destroyed with its tank leaves no camera on: the rig's own takes the view back.
    if (!ActiveCamera() && m_RigCamera)
        SwitchOn(*m_RigCamera, true);
    ShowSightOverlay();
    if (!Target)
        if (Tank* tank = FindPlayerTank(GetScene()))
            Target = CameraTargetOf(*tank);
}

void TankCamera::LateUpdate()
{
    if (!Target)
        return;
    const mg::Transform& target = Target->GetTransform();
    mg::Transform& t = GetTransform();
    const glm::vec3 u = target.Up();
    t.LookAt(target.Position() - u * Distance);
    // The target's up axis points back along the barrel. For a gun at the origin facing positive
    // z, up is (0, 0, -1), so with the default settings the rig looks at (0, 0, 5) and heads for
    // (0, 0.5, -5).
    const glm::vec3 follow = target.Position() + u * Distance + Offset;
    glm::vec3 shake(0);
    if (const TankCameraEffect* fx = CameraEffects::CameraFX(GetScene()))
        shake = fx->PositionShaker;
    // A new target is met where it stands, not glided to from wherever the rig was.
    const bool bNew = m_LastTarget.Get() != Target.Get();
    m_LastTarget = Target;
    // A damping of 0.5 closes half the remaining gap each frame: 8 units become 4, then 2. The
    // shake is added after the blend, so damping does not weaken it in the frame it arrives.
    t.SetPosition((bNew ? follow : glm::mix(t.Position(), follow, Damping)) + shake);
    // The first LookAt was taken from the old place, and the jump has made that direction stale.
    if (bNew)
        t.LookAt(target.Position() - u * Distance);
}
