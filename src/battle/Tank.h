#pragma once
// The tank actor on a tank's root: its hit points and speed from the account, the catalogue and the
// parts levels; driving (through TankDrive when the root has one), turning the turret and gun, firing;
// the floating hit-point bar and name label; the damage it takes while flipped; and an enemy's voice
// cue as it closes on the player. Each frame: flip check, then the bar, then the approach cue.
// Settings: those of Damageable, and "turret", "mainGun" (child names; "" for none), "turretSpeed",
// "tankSpeed", "turnSpeed", "flipRatio".
#include "battle/Damageable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace mg {
class AudioSource;
class Label;
class Weapons;
class Slider;
class Time;
class Transform;
}  // namespace mg
class TankDrive;
class TankTrackAnimation;

// The floating label says the side by shape as well as colour.
inline constexpr std::string_view kEnemyMark = "\u25C6 ";  // a small diamond
inline constexpr std::string_view kAllyMark = "\u00BB ";   // a chevron

class Tank : public Damageable {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    // However the tank is removed (its death, the battle, the scene ending), its widgets go with it.
    void OnDestroy() override;

    void InitTank();
    void Move(glm::vec2 moveVector);
    // Turns toward `heading` (the navigation agent's rotation) and drives on at full speed.
    void MoveTo(const glm::quat& heading);
    void MoveTo(const mg::Transform& navigator);
    void Aim(const glm::vec3& target);
    void Aim(glm::vec2 aimVector);
    bool IsFlipped() const;
    // Through the weapons component among the tank's parts; false (no shot) without one.
    bool FireWeapon();
    bool FireWeapon(int index);
    void SwitchWeapon();

    std::string GetName() const;
    int GetTankID() const;
    int GetTier() const { return m_nTier; }
    void SetTier(int nTier) { m_nTier = nTier; }
    int GetPartsLevel(int nPart) const;
    void SetPartsLevel(int nPart, int nLevel);

    void UpdateHP();
    void UpdateEnemyCheckDist();

    mg::Ref<mg::GameObject> Turret;
    mg::Ref<mg::GameObject> MainGun;
    glm::vec3 TurretBaseAxis{0, 1, 0};
    glm::vec3 MainGunBaseAxis{1, 0, 0};
    float TurretSpeed = 20;
    float TankSpeed = 5;
    float TurnSpeed = 20;
    float MaingunMinTurnX = -10;
    float MaingunMaxTurnX = 45;
    float FlipRatio = 0.7f;
    float rotationX = 0;
    glm::vec3 turrentEulerAngle{0};
    glm::vec3 maingunEulerAngle{0};
    mg::Ref<TankTrackAnimation> track;
    mg::Ref<mg::AudioSource> audioSource;
    glm::vec3 positionTemp{0};
    mg::Ref<mg::Weapons> weapon;
    float AimingAngle = 0;
    mg::Ref<mg::GameObject> m_trsHPCube;
    mg::Ref<mg::GameObject> m_objHPBar;
    mg::Ref<mg::Slider> m_sldHPBar;
    mg::Ref<mg::GameObject> m_objPlayer;
    mg::Ref<mg::GameObject> m_objName;
    mg::Ref<mg::Label> m_lbName;
    float m_fVoiceIncoming = 0;
    bool m_bVoiceIncoming = false;

private:
    void InitWidgets();
    // The floating bar and label live under the UI root, not under the tank.
    void DropWidgets();
    void InitStats();
    void Drove();
    void ShowBar(bool bShown);
    mg::GameObject* FindPart(std::string_view name) const;

    mg::Time* m_Time = nullptr;
    mg::Ref<TankDrive> m_Drive;
    std::string m_strTurret = "Turret", m_strMainGun = "MainGun";
};
