// The tank's floating hit-point bar and name label, and an enemy's approach voice cue.
#include "battle/Tank.h"

#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "startup/SoundManager.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr const char* kWidgetParent = "UI Root/TankLabels";
constexpr float kBarShownSeconds = 3;
constexpr float kIncomingDistance = 90;
constexpr float kIncomingRearm = 3;
constexpr float kLabelAbove = 24;  // canvas units; the canvas runs y down

}  // namespace

void Tank::InitWidgets()
{
    mg::Scene& scene = GetScene();
    mg::GameObject* parent = scene.Find(kWidgetParent);
    mg::Transform* under = parent ? &parent->GetTransform() : nullptr;
    m_objHPBar = scene.Instantiate(m_bEnemy ? "UI/InGame/sld_HPBarRed" : "UI/InGame/sld_HPBarGreen", under);
    m_objName = scene.Instantiate(m_bEnemy ? "UI/InGame/lb_TankNameRed" : "UI/InGame/lb_TankNameGreen", under);
    // Only enemies need the player, for the approach cue. If there is none yet,
    // UpdateEnemyCheckDist looks again.
    if (m_bEnemy)
        m_objPlayer = scene.FindWithTag(ContentNames::TAG_PLAYER);
    m_sldHPBar = m_objHPBar ? m_objHPBar->GetComponent<mg::Slider>() : nullptr;
    m_lbName = m_objName ? m_objName->GetComponent<mg::Label>() : nullptr;
    ShowBar(false);
    m_trsHPCube = FindPart(ContentNames::HUD_ANCHOR);
}

// The bar shows only for a while after a hit; hidden, it keeps its value.
void Tank::ShowBar(bool bShown)
{
    // This switches the slider component, not its object. UpdateHP switches the object for
    // on-screen visibility, so the two kinds of hiding do not disturb each other.
    if (m_sldHPBar)
        m_sldHPBar->SetEnabled(bShown);
}

// The widgets are created under the labels' parent rather than under the tank, so the tank has to
// destroy them itself.
void Tank::DropWidgets()
{
    mg::Scene& scene = GetScene();
    if (m_objHPBar)
        scene.Destroy(*m_objHPBar);
    if (m_objName)
        scene.Destroy(*m_objName);
}

void Tank::UpdateHP()
{
    // Everything below hangs on the bar: without it the name label is neither placed nor hidden.
    if (!m_sldHPBar)
        return;
    const mg::Camera* main = mg::Camera::Main(GetScene());
    if (main && m_trsHPCube) {
        // Viewport point of the anchor, in the canvas the widgets lie in, snapped to whole units.
        const glm::vec3 vp = main->WorldToViewportPoint(m_trsHPCube->GetTransform().Position());
        const mg::Transform* parent = m_objHPBar->GetTransform().Parent();
        const mg::RectLayout* area = parent ? parent->Owner().GetComponent<mg::RectLayout>() : nullptr;
        // Stands in when the parent has no layout or has not been laid out yet.
        glm::vec2 size(1280, 720);
        if (area && area->LaidOut().width > 0)
            size = {area->LaidOut().width, area->LaidOut().height};
        // The viewport's y runs up and the canvas's runs down, hence the flip: (0.25, 0.75) on
        // 1280 by 720 lands at (320, 180).
        const float x = std::nearbyint(vp.x * size.x), y = std::nearbyint((1 - vp.y) * size.y);
        if (auto* rect = m_objHPBar->GetComponent<mg::RectLayout>())
            rect->SetPosition({x, y});
        if (m_objName)
            if (auto* rect = m_objName->GetComponent<mg::RectLayout>())
                rect->SetPosition({x, y - kLabelAbove});
    }
    // Both are converted before dividing, so 150 of 200 gives 0.75 rather than 0. A maximum of 0
    // shows an empty bar.
    m_sldHPBar->SetValue(MaxHP > 0 ? static_cast<float>(HP) / static_cast<float>(MaxHP) : 0.0f, false);
    if (m_bDamage) {
        if (!m_sldHPBar->Enabled())
            ShowBar(true);
        m_fDamageHUDTime += m_Time->DeltaTime();
        // Clearing the time along with the flag gives the next hit its full three seconds.
        if (m_fDamageHUDTime > kBarShownSeconds) {
            ShowBar(false);
            m_bDamage = false;
            m_fDamageHUDTime = 0;
        }
    }
    if (!m_bIsMine && main) {
        const glm::vec3 screen = main->WorldToScreenPoint(GetTransform().Position());
        // A negative z means the tank is behind the camera, where x and y alone could still look
        // like a point on the screen.
        const bool bOnScreen = screen.z >= 0 && screen.x >= 0 && screen.y >= 0;
        m_objHPBar->SetActive(bOnScreen);
        if (m_objName)
            m_objName->SetActive(bOnScreen);
    }
}

// Plays one voice cue per approach: m_bVoiceIncoming blocks further cues until the enemy has spent
// long enough out of range.
void Tank::UpdateEnemyCheckDist()
{
    if (m_Data->m_nGameState != GameState::PLAY || !m_bEnemy)
        return;
    if (!m_objPlayer)
        m_objPlayer = GetScene().FindWithTag(ContentNames::TAG_PLAYER);
    if (!m_objPlayer)
        return;
    const float distance = glm::length(m_objPlayer->GetTransform().Position() - GetTransform().Position());
    if (distance < kIncomingDistance) {
        if (m_bVoiceIncoming)
            return;
        m_bVoiceIncoming = true;
        SoundManager& sound = SoundManager::Instance(GetScene());
        // One draw picks the cue: below 50 is incoming, 50 to 74 is fallback and anything higher
        // is retreat.
        const int r = m_Random->Range(0, 100);
        if (r < 50)
            sound.PlayVoiceIncoming();
        else if (r < 75)
            sound.PlayVoiceFallback();
        else
            sound.PlayVoiceRetreat();
    } else if (m_bVoiceIncoming) {
        // Time out of range adds up across separate spells, since coming back within 90 units does
        // not reset it. Two seconds away, a return, and a little over one more second away re-arm
        // the cue.
        m_fVoiceIncoming += m_Time->DeltaTime();
        if (m_fVoiceIncoming > kIncomingRearm) {
            m_bVoiceIncoming = false;
            m_fVoiceIncoming = 0;
        }
    }
}
