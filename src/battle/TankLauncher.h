#pragma once
// The game's side of one gun: beside each weapons-kit Launcher of a tank, it works out the gun's
// damage, accuracy, reload time and spread from the tank's statistics, parts levels and the player's
// consumables the first time the gun runs, then counts the player's cannon shots, shakes the camera
// on each shot, plays the reload when a load is back in, and gives every projectile the game's hit
// rule (ShellContact.h). The values hold for the rest of the battle.
// Settings: "mine" (the gun is the player's own when the tank carries no TankPlayer; false).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

class DataManager;
namespace mg {
class AudioClip;
class AudioSource;
class Launcher;
class Projectile;
class Random;
}  // namespace mg

class TankLauncher : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    // After the tank's own start: the set-up reads its parts levels.
    int UpdateOrder() const override { return 1; }

    // Once; a shot before the first frame sets up first.
    void SetUp();
    bool IsSetUp() const { return m_bSetUp; }
    mg::Launcher& GetLauncher() const { return *m_Launcher; }

    int m_nTankID = 0;
    bool m_bMine = false;
    bool m_bCannon = false;
    float m_fDamage = 0;
    float m_fAccuracy = 0;

private:
    void SetUpPlayer();
    void SetUpOther();
    void SetUpCannon();
    void SetUpOtherGun();
    // Takes a consumable flag: true once, when it was set.
    bool TakeItem(int nItem);
    void OnProjectile(mg::Projectile& projectile);
    void OnShot();

    DataManager* m_Data = nullptr;
    mg::Random* m_Random = nullptr;
    mg::Ref<mg::Launcher> m_Launcher;
    mg::Ref<mg::AudioSource> m_ReloadSource;
    bool m_bSetUp = false;
    bool m_bWasReloading = false;
};
