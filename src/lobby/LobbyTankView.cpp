/*
 * Drives the pivot and its camera from the lobby's status, frame by frame. Update runs the glide
 * home, the close-up glide, the automatic turn and the drag handling in that order, and each step
 * checks for itself whether it applies. Both glides blend from the pose and lens that
 * InitUpgradeCam captured and share m_TimeStep as their clock, so that call has to come before a
 * new glide.
 */
#include "lobby/LobbyTankView.h"

#include "core/ContentNames.h"
#include "lobby/LobbyScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

// The models are placed for the pivot's home pose.
static_assert(LobbyTankView::CAM_DEFAULT_POS.x == ContentNames::LOBBY_PIVOT_DEFAULT[0] &&
              LobbyTankView::CAM_DEFAULT_POS.y == ContentNames::LOBBY_PIVOT_DEFAULT[1] &&
              LobbyTankView::CAM_DEFAULT_POS.z == ContentNames::LOBBY_PIVOT_DEFAULT[2]);

namespace {

struct PartPose {
    glm::vec3 pos, rot;
};

// Indexed by m_nSelectPartsIndex, so the order has to match the cases of PartObjects.
constexpr PartPose kPartPoses[] = {
    {LobbyTankView::CAM_CANNON_POS, LobbyTankView::CAM_CANNON_ROT},
    {LobbyTankView::CAM_TURRET_POS, LobbyTankView::CAM_TURRET_ROT},
    {LobbyTankView::CAM_ARMOR_POS, LobbyTankView::CAM_ARMOR_ROT},
    {LobbyTankView::CAM_ENGINE_POS, LobbyTankView::CAM_ENGINE_ROT},
};

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// The lobby model's objects each close-up frames, by part. Armor and engine take the whole lower
// tank: the tracks stand out past the hull, and the engine's pose shows the hull from behind.
std::vector<std::string> PartObjects(int32_t nParts)
{
    const std::string turret(ContentNames::TURRET), hull(ContentNames::HULL);
    const std::string gear(ContentNames::RUNNING_GEAR), tracks(ContentNames::TRACKS);
    switch (nParts) {
    case 0: return {turret + "/" + std::string(ContentNames::MAIN_GUN)};
    case 1: return {turret};
    case 2:
    case 3: return {hull, gear, tracks};
    default: return {};
    }
}

// The corners of the renderers' boxes of `names` below `tank`, in world space.
std::vector<glm::vec3> Outline(mg::GameObject& tank, const std::vector<std::string>& names)
{
    std::vector<glm::vec3> corners;
    for (const std::string& name : names) {
        const mg::Transform* part = tank.GetTransform().Find(name);
        const mg::MeshRenderer* renderer = part ? part->Owner().GetComponent<mg::MeshRenderer>() : nullptr;
        // A part that is absent or has no mesh adds no corners, so the list can come back empty.
        if (!renderer || !renderer->GetMesh())
            continue;
        const mg::Bounds& b = renderer->GetMesh()->GetBounds();
        // The low three bits of i pick the maximum or minimum on x, y and z: i = 5 (binary 101)
        // gives max x, min y, max z.
        for (int i = 0; i < 8; ++i)
            corners.push_back(part->TransformPoint(
                {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z}));
    }
    return corners;
}

}  // namespace

void LobbyTankView::Awake()
{
    m_Time = Require<mg::Time>();
    m_Input = Require<mg::Input>();
}

void LobbyTankView::Start()
{
    m_objUIRoot = GetScene().FindIncludingInactive(LobbyScene::OBJECT_NAME);
    // RotationView restores these start angles on the axes a drag does not turn.
    vecViewEulerAngle = GetTransform().LocalEulerAngles();
    m_camLobby = Owner().GetComponentInChildren<mg::Camera>(true);
    if (!m_camLobby)
        mg::LogError("LobbyTankView: no camera below \"", OBJECT_NAME, "\"; close-ups keep the whole screen's framing");
    // Read before any close-up has moved the lens, because every glide home returns to m_HomeLens.
    m_HomeLens = m_PrevLens = Lens();
}

LobbyLens LobbyTankView::Lens() const
{
    if (!m_camLobby)
        return {};
    return {m_camLobby->fieldOfView, m_camLobby->lensShift};
}

// The fit uses the pose at the end of the glide, not the present one, so the target lens does not
// shift as the pivot moves. Without a camera or a tank on show, or when no lens can be fitted, the
// target is the home lens.
LobbyLens LobbyTankView::CloseUpLens(int32_t nParts, const glm::vec3& pos, const glm::vec3& rot)
{
    LobbyScene* lobby = Lobby();
    mg::GameObject* tank = lobby ? lobby->m_TankModel.m_objTank.Get() : nullptr;
    if (!m_camLobby || !tank)
        return m_HomeLens;
    // The camera as it will stand once the pivot rests at the close-up.
    mg::CameraView camera;
    camera.nearPlane = m_camLobby->nearPlane;
    const glm::quat pivot = mg::QuatFromEuler(rot);
    const mg::Transform& local = m_camLobby->GetTransform();
    // Composes the child's pose by hand, as the pivot is not there yet. The pivot's scale is left
    // out, so the result matches the real camera only while that scale is 1.
    camera.position = pos + pivot * local.LocalPosition();
    camera.rotation = pivot * local.LocalRotation();
    return FitCloseUpLens(camera, m_camLobby->Aspect(), Outline(*tank, PartObjects(nParts)), m_rcCloseUpFrame)
        .value_or(m_HomeLens);
}

float LobbyTankView::DeltaTime() const { return m_Time->DeltaTime(); }

LobbyScene* LobbyTankView::Lobby()
{
    LobbyScene* lobby = m_objUIRoot ? m_objUIRoot->GetComponent<LobbyScene>() : nullptr;
    // Several steps ask for the lobby in each frame; the flag keeps this to one log line.
    if (!lobby && !m_bReportedNoLobby) {
        m_bReportedNoLobby = true;
        mg::LogError("LobbyTankView: no lobby controller on \"", LobbyScene::OBJECT_NAME, "\"; the viewer only turns");
    }
    return lobby;
}

LOBBY_STATUS LobbyTankView::Status()
{
    const LobbyScene* lobby = Lobby();
    // The top menu stands in when there is no lobby, which keeps the automatic turn running.
    // ScreenController checks the lobby itself and so ignores drags in that case.
    return lobby ? lobby->GetLobbyStatus() : LOBBY_STATUS::e_TOPMENU;
}

void LobbyTankView::Update()
{
    if (!m_Time || !m_Input)
        return;  // reported in Awake
    UpdateUpgradeCamRepos();
    UpdateUpgrade();
    UpdateAutoRotation();
    ScreenController();
}

// Taking the present pose as the start lets a glide that is cut short continue from where it is,
// without a jump. Clearing m_bCameraReposition arms the glide home, which then waits until the
// status is the top menu.
void LobbyTankView::InitUpgradeCam()
{
    m_TimeStep = 0;
    m_bCameraReposition = false;
    m_vecPrevCamRot = GetTransform().EulerAngles();
    m_vecPrevCamPos = GetTransform().Position();
    m_PrevLens = Lens();
}

void LobbyTankView::SetPose(const glm::vec3& toPos, const glm::vec3& toRot, const LobbyLens& toLens, float t)
{
    // UpdateUpgrade lets its clock run on past GLIDE_TIME; the clamp is what holds the pivot at
    // the close-up.
    const float fClamped = std::clamp(t, 0.0f, 1.0f);
    GetTransform().SetPosition(Lerp(m_vecPrevCamPos, toPos, fClamped));
    GetTransform().SetEulerAngles(Lerp(m_vecPrevCamRot, toRot, fClamped));
    if (m_camLobby) {
        const LobbyLens lens = LerpLens(m_PrevLens, toLens, fClamped);
        m_camLobby->fieldOfView = lens.fFieldOfView;
        m_camLobby->lensShift = lens.vecShift;
    }
}

void LobbyTankView::UpdateUpgradeCamRepos()
{
    if (m_bCameraReposition || Status() != LOBBY_STATUS::e_TOPMENU)
        return;
    m_TimeStep += DeltaTime();
    SetPose(CAM_DEFAULT_POS, CAM_DEFAULT_ROT, m_HomeLens, m_TimeStep / GLIDE_TIME);
    // The pose is set before this test, so the last frame lands exactly on the home pose: a clock
    // going from 0.99 to 1.01 is clamped to 1.
    if (m_TimeStep > GLIDE_TIME) {
        m_TimeStep = 0;
        m_bCameraReposition = true;
    }
}

void LobbyTankView::UpdateUpgrade()
{
    if (Status() != LOBBY_STATUS::e_UPGRADE)
        return;
    m_TimeStep += DeltaTime();
    if (m_nSelectPartsIndex < 0 || m_nSelectPartsIndex > 3)
        return;
    const PartPose& part = kPartPoses[m_nSelectPartsIndex];
    // The lens is fitted again each frame, so a new close-up frame or a replaced tank model takes
    // effect even after the pivot has come to rest.
    SetPose(part.pos, part.rot, CloseUpLens(m_nSelectPartsIndex, part.pos, part.rot), m_TimeStep / GLIDE_TIME);
}

void LobbyTankView::UpdateAutoRotation()
{
    if (m_bTouchedScreen || Status() == LOBBY_STATUS::e_UPGRADE)
        return;
    // While the glide home runs, the next SetPose overwrites this turn, so it adds up only once
    // the glide is done.
    GetTransform().Rotate(glm::vec3(0.0f, DeltaTime() * AUTO_TURN_SPEED, 0.0f), mg::Space::Self);
}

void LobbyTankView::ScreenController()
{
    const LobbyScene* lobby = Lobby();
    // Leaving here also stops the count below: if another menu or a popup opens during the hold,
    // the rest of it is waited out after the return.
    if (!lobby || lobby->GetLobbyStatus() != LOBBY_STATUS::e_TOPMENU || lobby->IsPopupOpen())
        return;
    const mg::Input* input = m_Input;
    const mg::TouchPhase ePhase = input->GetTouchPhase(TOUCHPAD);
    if (ePhase == mg::TouchPhase::Began || ePhase == mg::TouchPhase::Moved || ePhase == mg::TouchPhase::Stationary) {
        // A touch value of 0.5 becomes an aim of 5, which turns the pivot at 100 degrees per
        // second, or 2 degrees in a 0.02 s frame.
        RotationView(input->GetTouchValue(TOUCHPAD) * DRAG_SCALE);
        m_bTouchedScreen = true;
        m_bTouchEnd = true;
        m_fTouchEndTime = 0;
        return;
    }
    // m_bTouchEnd means a touch was seen and its hold is still to run out. Each touching frame
    // sets the count back to 0, so TOUCH_HOLD is measured from the last of them.
    if (!m_bTouchEnd)
        return;
    m_fTouchEndTime += DeltaTime();
    if (m_fTouchEndTime >= TOUCH_HOLD) {
        m_fTouchEndTime = 0;
        m_bTouchedScreen = false;
        m_bTouchEnd = false;
    }
}

// vecViewBaseAxis works as a mask: with its default (0, 1, 0), y takes the new yaw while x and z
// come from vecViewEulerAngle.
void LobbyTankView::RotationView(glm::vec2 aimVector)
{
    const float fYaw = GetTransform().LocalEulerAngles().y + aimVector.x * DRAG_TURN_SPEED * DeltaTime();
    glm::vec3 angles;
    for (int k = 0; k < 3; ++k)
        angles[k] = vecViewBaseAxis[k] * fYaw + (1.0f - vecViewBaseAxis[k]) * vecViewEulerAngle[k];
    GetTransform().SetLocalEulerAngles(angles);
}
