#pragma once
// A text label. The text may carry colour tags ("[ff0000]Sold out"); PlainText() is what the player
// reads. Settings: "text", "fontSize" (24), "color", "align" (left | center | right),
// "verticalAlign" (top | middle | bottom), "wrap" (true), "lineSpacing" (1), "letterSpacing" (extra
// room after each character, in em; 0), "bold", "font" (a TrueType resource path), "shadow" (a drop
// shadow) and "shadowColor", "outline" (a rim around every character, in em; 0) and "outlineColor",
// "shrinkToFit" (smaller type when the text does not fit its rectangle).
#include "platform/ui/ColorTags.h"
#include "platform/ui/Widget.h"

#include <string>
#include <string_view>

namespace mg {

class Label : public Widget {
public:
    static constexpr const char* kTypeName = "Label";
    const char* TypeName() const override { return kTypeName; }
    int Rank() const override { return 1; }

    void Configure(const Properties& props) override;

    // The text as set, tags included.
    const std::string& Text() const { return m_Text; }
    void SetText(std::string text);
    // The text without colour tags.
    const std::string& PlainText() const { return m_Tagged.plain; }

    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size > 0 ? size : m_FontSize; }
    const glm::vec4& Color() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    TextAlign Align() const { return m_Align; }
    void SetAlign(TextAlign align) { m_Align = align; }
    TextVerticalAlign VerticalAlign() const { return m_VerticalAlign; }
    void SetVerticalAlign(TextVerticalAlign align) { m_VerticalAlign = align; }
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool wrap) { m_Wrap = wrap; }
    void SetBold(bool bold) { m_Bold = bold; }
    void SetShadow(bool shadow) { m_Shadow = shadow; }

    // The size the text is drawn at in `rect` (smaller than FontSize() only with shrinkToFit).
    float FittedSize(const Font& font, const CanvasRect& rect) const;

    void Draw(UiDraw& draw) override;
    void Describe(WidgetState& state) const override;

private:
    std::string m_Text;
    TaggedText m_Tagged;
    std::string m_Font;
    float m_FontSize = 24.0f;
    float m_LineSpacing = 1.0f;
    float m_LetterSpacing = 0.0f;
    float m_Outline = 0.0f;
    glm::vec4 m_Color{1.0f};
    glm::vec4 m_ShadowColor{0, 0, 0, 0.6f};
    glm::vec4 m_OutlineColor{0, 0, 0, 1};
    TextAlign m_Align = TextAlign::Left;
    TextVerticalAlign m_VerticalAlign = TextVerticalAlign::Top;
    bool m_Wrap = true;
    bool m_Bold = false;
    bool m_Shadow = false;
    bool m_ShrinkToFit = false;
};

}  // namespace mg
