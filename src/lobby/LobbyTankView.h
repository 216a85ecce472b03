#pragma once
// The pivot "TankFocus_Cube" that frames the lobby's tank; the lobby camera is its child. In the top
// menu it turns slowly by itself and follows drags on the "Touchpad" area; in the upgrade menu it
// glides to a close-up of the chosen part; back in the top menu it glides home. Poses are world
// positions and Euler angles in degrees, blended per component (no wrapping: 350 to 60 runs down
// through 200).
//
// The camera sits at local (-0.4, 0, -16.6) turned (12.5, 2, 0) with 40 degrees of view (Scenes/Lobby),
// the rig the lobby models are placed for (ContentNames::LOBBY_CAMERA_*): each stands at y 0 on the
// pivot's vertical axis, so the turn keeps it framed and each close-up pose faces its part. The
// upgrade menu's panels cover most of the screen, so a close-up also glides the camera's lens (field
// of view and lens shift, LobbyCloseUpLens) until the shown tank's part fills the free frame the menu
// gives; the glide home takes the lens back to the layout's.
#include "core/Constants.h"
#include "lobby/LobbyCloseUpLens.h"
#include "platform/engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class LobbyScene;

namespace mg {
class Camera;
class Input;
class Time;
}  // namespace mg

class LobbyTankView : public mg::Component {
public:
    inline static constexpr const char* OBJECT_NAME = "TankFocus_Cube";
    inline static constexpr const char* TOUCHPAD = "Touchpad";
    static constexpr float AUTO_TURN_SPEED = 10.0f;  // degrees per second
    static constexpr float DRAG_SCALE = 10.0f;       // touch pad value to aim vector
    static constexpr float DRAG_TURN_SPEED = 20.0f;  // degrees per second per unit of aim
    static constexpr float TOUCH_HOLD = 1.0f;        // seconds the automatic turn waits after a touch
    static constexpr float GLIDE_TIME = 1.0f;

    static constexpr glm::vec3 CAM_DEFAULT_POS{5.8f, 5.0f, 1.9f}, CAM_DEFAULT_ROT{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 CAM_CANNON_POS{12.0f, 5.0f, 3.0f}, CAM_CANNON_ROT{0.0f, 60.0f, 0.0f};
    static constexpr glm::vec3 CAM_TURRET_POS{13.0f, 4.2f, 5.5f}, CAM_TURRET_ROT{0.0f, 65.0f, 3.0f};
    static constexpr glm::vec3 CAM_ARMOR_POS{14.0f, 3.0f, 2.0f}, CAM_ARMOR_ROT{0.0f, 90.0f, 0.0f};
    static constexpr glm::vec3 CAM_ENGINE_POS{6.5f, 2.5f, -3.0f}, CAM_ENGINE_ROT{0.0f, 175.0f, 0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

    // Starts a glide from the present pose: to the chosen part in the upgrade menu, home otherwise.
    void InitUpgradeCam();
    void UpdateUpgradeCamRepos();
    void UpdateUpgrade();
    void UpdateAutoRotation();
    void ScreenController();
    // Turns the pivot's yaw by a drag; the other axes keep their start angles.
    void RotationView(glm::vec2 aimVector);
    // Where close-ups put their part: a viewport rectangle (x0, y0, x1, y1, 0..1 from the bottom left).
    void SetCloseUpFrame(const glm::vec4& frame) { m_rcCloseUpFrame = frame; }

    mg::Ref<mg::GameObject> m_objUIRoot;
    bool m_bTouchedScreen = false;
    bool m_bTouchEnd = false;
    float m_fTouchEndTime = 0;
    glm::vec3 vecViewBaseAxis{0.0f, 1.0f, 0.0f};
    glm::vec3 vecViewEulerAngle{0.0f};
    glm::vec3 m_vecPrevCamPos = CAM_DEFAULT_POS;
    glm::vec3 m_vecPrevCamRot = CAM_DEFAULT_ROT;
    int32_t m_nSelectPartsIndex = 0;  // 0 cannon, 1 turret, 2 armor, 3 engine
    bool m_bCameraReposition = true;  // the glide home is done
    float m_TimeStep = 0;

private:
    LobbyScene* Lobby();
    LOBBY_STATUS Status();
    void SetPose(const glm::vec3& toPos, const glm::vec3& toRot, const LobbyLens& toLens, float t);
    // The lens that fits part nParts of the shown tank into the close-up frame from that part's pose.
    LobbyLens CloseUpLens(int32_t nParts, const glm::vec3& pos, const glm::vec3& rot);
    LobbyLens Lens() const;
    float DeltaTime() const;

    mg::Ref<mg::Camera> m_camLobby;
    const mg::Time* m_Time = nullptr;
    const mg::Input* m_Input = nullptr;
    LobbyLens m_HomeLens;  // the layout's
    LobbyLens m_PrevLens;  // where the current glide began
    glm::vec4 m_rcCloseUpFrame{0.0f, 0.0f, 1.0f, 1.0f};
    bool m_bReportedNoLobby = false;
};
