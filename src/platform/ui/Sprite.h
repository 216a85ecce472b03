#pragma once
// A picture from the sprite library by name, with a colour (alpha is the opacity), a fill for gauges
// (horizontal, vertical or radial, 0..1), a rotation and nine-slicing. With no sprite name it draws a
// plain rectangle of its colour (dimmers, panels). Settings: "sprite", "atlas" (a resource path added to
// the library), "color", "alpha", "fill" (none | horizontal | vertical | radial), "fillAmount",
// "fillInverted", "rotation", "sliced", "blocksTouches" (touches on it go no further).
#include "platform/ui/Widget.h"

#include <string>

namespace mg {

class Sprite : public Widget {
public:
    static constexpr const char* kTypeName = "Sprite";
    const char* TypeName() const override { return kTypeName; }

    void Configure(const Properties& props) override;

    const std::string& SpriteName() const { return m_Name; }
    void SetSpriteName(std::string name) { m_Name = std::move(name); }
    // What is drawn now: a button's pressed or disabled picture when it sets one, else SpriteName().
    const std::string& ShownSprite() const { return m_StateName.empty() ? m_Name : m_StateName; }

    const glm::vec4& Color() const { return m_Style.color; }
    void SetColor(const glm::vec4& color) { m_Style.color = color; }
    float Alpha() const { return m_Style.color.a; }
    void SetAlpha(float alpha) { m_Style.color.a = alpha; }

    FillMode Fill() const { return m_Style.fill; }
    void SetFill(FillMode mode) { m_Style.fill = mode; }
    float FillAmount() const { return m_Style.fillAmount; }
    // Clamped to 0..1; a fill amount also turns a sprite without a fill mode into a horizontal gauge.
    void SetFillAmount(float amount);
    void SetFillInverted(bool inverted) { m_Style.fillInverted = inverted; }
    float Rotation() const { return m_Style.rotation; }
    void SetRotation(float degrees) { m_Style.rotation = degrees; }
    void SetSliced(bool sliced) { m_Style.sliced = sliced; }

    void SetBlocksTouches(bool blocks) { m_BlocksTouches = blocks; }
    bool IsPointerTarget() const override { return m_BlocksTouches; }

    // Set by a button for its states: a picture that replaces the sprite, and a tint on the colour.
    void SetStateLook(std::string stateSprite, const glm::vec4& tint);

    void Draw(UiDraw& draw) override;
    void Describe(WidgetState& state) const override;

private:
    std::string m_Name;
    std::string m_StateName;
    glm::vec4 m_Tint{1.0f};
    SpriteStyle m_Style;
    bool m_BlocksTouches = false;
};

}  // namespace mg
