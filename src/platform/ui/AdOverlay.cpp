/*
 * Builds the ad screen once, hidden, and from then on Update copies the state of the ad being
 * shown into its widgets. The ad unit keeps the countdown and decides when it may be closed; the
 * overlay holds no timer. The close button passes its click back to the unit, and the overlay
 * hides on a later Update, once the service reports no ad showing. The art is chosen separately,
 * when an atlas is present.
 */
#include "platform/ui/AdOverlay.h"

#include "platform/ads/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"

#include <cmath>

namespace mg {

namespace {

// Adds the layout component, so call it once per object, before the object's widget is added.
RectLayout& Place(GameObject& o, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f))
{
    RectLayout& r = o.AddComponent<RectLayout>();
    r.SetAnchor(anchor);
    r.SetSize(size);
    r.SetPosition(position);
    return r;
}

Label& Text(GameObject& o, float size, bool bold)
{
    Label& l = o.AddComponent<Label>();
    l.SetFontSize(size);
    l.SetBold(bold);
    l.SetAlign(TextAlign::Center);
    l.SetVerticalAlign(TextVerticalAlign::Middle);
    l.SetWrap(false);
    l.SetShadow(true);
    return l;
}

}  // namespace

AdOverlay::AdOverlay() : m_Scene(std::make_unique<Scene>("AdOverlay")) { Build(); }

AdOverlay::~AdOverlay() = default;

// Objects are made parent first, because each child needs its parent's transform. The widget
// pointers kept here belong to objects of m_Scene.
void AdOverlay::Build()
{
    Scene& s = *m_Scene;
    m_Root = &s.CreateObject("AdOverlay");
    RectLayout& full = m_Root->AddComponent<RectLayout>();  // stretched over the whole screen
    full.SetDepth(kDepth);
    Sprite& dim = m_Root->AddComponent<Sprite>();
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.78f});
    dim.SetBlocksTouches(true);

    GameObject& panel = s.CreateObject("AdPanel", &m_Root->GetTransform());
    Place(panel, {0.5f, 0.5f}, {620, 360});
    m_Panel = &panel.AddComponent<Sprite>();
    m_Panel->SetColor({0.11f, 0.13f, 0.17f, 0.97f});

    GameObject& title = s.CreateObject("lb_AdTitle", &panel.GetTransform());
    Place(title, {0.5f, 0.0f}, {540, 56}, {0, 24});
    m_Title = &Text(title, 30, true);

    GameObject& count = s.CreateObject("lb_AdCountdown", &panel.GetTransform());
    Place(count, {0.5f, 0.5f}, {300, 120}, {0, -10});
    m_Countdown = &Text(count, 96, true);

    GameObject& hint = s.CreateObject("lb_AdHint", &panel.GetTransform());
    Place(hint, {0.5f, 1.0f}, {560, 40}, {0, -62});
    m_Hint = &Text(hint, 24, false);
    m_Hint->SetColor({0.85f, 0.88f, 0.92f, 1.0f});

    GameObject& bar = s.CreateObject("sld_AdProgress", &panel.GetTransform());
    Place(bar, {0.5f, 1.0f}, {540, 12}, {0, -28});
    m_Progress = &bar.AddComponent<Slider>();
    // The bar shows progress and takes no input; Update sets its value.
    m_Progress->SetInteractable(false);

    GameObject& close = s.CreateObject("btn_AdClose", &panel.GetTransform());
    Place(close, {1.0f, 0.0f}, {64, 64}, {-14, 14});
    m_CloseSprite = &close.AddComponent<Sprite>();
    m_CloseSprite->SetColor({0.85f, 0.25f, 0.22f, 1.0f});
    m_Close = &close.AddComponent<Button>();
    // The ad is looked up at the moment of the click, since the service can be replaced or have no
    // ad showing by then.
    m_Close->AddOnClick([this](GameObject&) {
        if (AdUnit* unit = m_Ads ? m_Ads->Showing() : nullptr)
            unit->PressClose();
    });
    GameObject& x = s.CreateObject("lb_AdClose", &close.GetTransform());
    x.AddComponent<RectLayout>();
    m_CloseLabel = &Text(x, 34, true);
    m_CloseLabel->SetText("X");

    // Stays hidden until Update finds an ad to show.
    m_Root->SetActive(false);
}

void AdOverlay::PickArt(const SpriteLibrary& sprites)
{
    // The interface atlas may arrive after start; plain colours stand in until it does.
    if (m_ArtPicked || sprites.Atlases().empty())
        return;
    // The choice is made once, at the first Update with an ad and an atlas. A picture whose name
    // is not found then keeps its plain colour.
    m_ArtPicked = true;
    if (sprites.Has("ui_panel")) {
        m_Panel->SetSpriteName("ui_panel");
        // White replaces the dark placeholder colour, which would otherwise tint the picture.
        m_Panel->SetColor(glm::vec4(1.0f));
        m_Panel->SetSliced(true);
    }
    if (sprites.Has("ui_icon_close")) {
        m_CloseSprite->SetSpriteName("ui_icon_close");
        m_CloseSprite->SetColor(glm::vec4(1.0f));
        // The icon replaces the letter X, so the label is emptied.
        m_CloseLabel->SetText("");
    }
}

bool AdOverlay::Showing() const { return m_Root->ActiveSelf(); }

void AdOverlay::Update(const SpriteLibrary& sprites)
{
    // No service counts as no ad, so the overlay can be updated before SetService is called.
    AdUnit* unit = m_Ads ? m_Ads->Showing() : nullptr;
    if (!unit) {
        if (m_Root->ActiveSelf())
            m_Root->SetActive(false);
        return;
    }
    PickArt(sprites);
    if (!m_Root->ActiveSelf())
        m_Root->SetActive(true);
    // The kind of unit decides the wording and which setting gives the full length of the
    // countdown.
    const bool video = dynamic_cast<RewardedVideo*>(unit) != nullptr;
    const double total = video ? m_Ads->Settings().videoSeconds : m_Ads->Settings().interstitialSeconds;
    const double left = unit->CountdownLeft();
    // Rounded up, so 4.2 seconds left reads 5 and the number stays at 1 until the time has run
    // out.
    const int seconds = int(std::ceil(left));
    m_Title->SetText(video ? "Rewarded video" : "Advertisement");
    m_Countdown->SetText(seconds > 0 ? std::to_string(seconds) : "");
    if (video)
        m_Hint->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned: close the ad");
    else
        m_Hint->SetText(seconds > 0 ? "You can close the ad in " + std::to_string(seconds) + " s"
                                    : "Close the ad to continue");
    // With a total of 30 and 7.5 left the bar stands at 0.75. A total of zero gives a full bar and
    // avoids the division.
    m_Progress->SetValue(total > 0 ? float(1.0 - left / total) : 1.0f, false);
    // Asked of the unit on each Update, so the button follows the unit's own rule and not the
    // rounded number on screen.
    m_Close->SetInteractable(unit->CanClose());
    m_Scene->RunStart();
}

}  // namespace mg
