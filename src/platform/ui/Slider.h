#pragma once
// A value from 0 to 1 set by dragging along it, or a display-only bar ("interactable": false). It
// draws a track, a fill up to the value and a thumb, each from a sprite or a plain colour; or it
// drives the fill amount of a child's Sprite ("fillTarget"). Settings: "value", "interactable",
// "direction" (leftToRight | rightToLeft | bottomToTop | topToBottom), "track", "fill", "thumb"
// (sprite names), "trackColor", "fillColor", "thumbColor", "thumbSize" ([w, h]), "fillTarget".
#include "platform/engine/Ref.h"
#include "platform/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace mg {

class GameObject;
class Sprite;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Widget {
public:
    static constexpr const char* kTypeName = "Slider";
    using Handler = std::function<void(GameObject& slider)>;

    const char* TypeName() const override { return kTypeName; }
    int Rank() const override { return 3; }
    void Configure(const Properties& props) override;

    float Value() const { return m_Value; }
    // Clamped to 0..1; change handlers run when it changes and `notify` is set.
    void SetValue(float value, bool notify = true);
    void AddOnChange(Handler handler) { m_OnChange.push_back(std::move(handler)); }

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    SliderDirection Direction() const { return m_Direction; }

    bool IsPointerTarget() const override { return m_Interactable; }
    bool Interactable() const override { return m_Interactable && IsActiveAndEnabled(); }
    void Sync() override;
    void Draw(UiDraw& draw) override;
    void Describe(WidgetState& state) const override;
    void PointerDown(const PointerEvent& e) override;
    void PointerDrag(const PointerEvent& e) override;

    // The value a pointer at `p` means.
    float ValueAt(glm::vec2 p) const;

private:
    void DrawPart(UiDraw& draw, const std::string& sprite, const glm::vec4& color, const CanvasRect& rect,
                  const SpriteStyle& style);

    float m_Value = 0;
    bool m_Interactable = true;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    std::string m_Track, m_Fill, m_Thumb;
    glm::vec4 m_TrackColor{0.12f, 0.13f, 0.16f, 0.9f}, m_FillColor{0.36f, 0.78f, 0.35f, 1.0f}, m_ThumbColor{1.0f};
    bool m_DrawTrack = true, m_DrawFill = true, m_DrawThumb = false;
    glm::vec2 m_ThumbSize{0.0f};
    std::string m_FillTargetName;
    Ref<Sprite> m_FillTarget;
    std::vector<Handler> m_OnChange;
};

}  // namespace mg
