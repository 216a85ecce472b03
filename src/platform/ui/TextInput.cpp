/*
 * Edits a single line of UTF-8 text that grows and shrinks at its end; there is no movable caret.
 * Setting, inserting and changing the limit go through SetText, which cleans and cuts the text and
 * runs the change handlers only when the result differs. Focus is shared with UiSystem: Focus and
 * Blur ask it, and it answers through SetFocusedFlag, so its record and the field's flag agree.
 * Text being composed is kept apart from the committed text and joined to it only for drawing.
 */
#include "platform/ui/TextInput.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Utf8.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetSettings.h"

#include <cmath>

namespace mg {

size_t Utf8Length(std::string_view text) { return DecodeUtf8(text).size(); }

void TextInput::Awake() { m_Ui = Require<UiSystem>(); }

void TextInput::Configure(const Properties& props)
{
    CheckKeys(props, {"text", "placeholder", "maxLength", "fontSize", "color", "placeholderColor", "align", "bold",
                      "font", "interactable"});
    m_MaxLength = props.Int("maxLength", 0);
    if (m_MaxLength < 0) {
        props.Error("'maxLength' must be 0 (no limit) or more");
        m_MaxLength = 0;
    }
    // The limit is read first so that it already applies here; no handlers run for the configured
    // text.
    SetText(props.String("text"), false);
    m_Placeholder = props.String("placeholder");
    m_FontSize = props.Float("fontSize", m_FontSize);
    m_Color = ReadColor(props, "color", m_Color);
    m_PlaceholderColor = ReadColor(props, "placeholderColor", m_PlaceholderColor);
    m_Align = ReadChoice(props, "align", m_Align,
                         {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
    m_Bold = props.Bool("bold", m_Bold);
    m_Font = props.String("font");
    m_Interactable = props.Bool("interactable", m_Interactable);
}

void TextInput::SetText(std::string_view text, bool notify)
{
    std::u32string chars;
    for (char32_t c : DecodeUtf8(text))
        if (c >= 0x20 && c != 0x7F)
            chars.push_back(c);
    if (m_MaxLength > 0 && chars.size() > size_t(m_MaxLength))
        chars.resize(size_t(m_MaxLength));
    // With a limit of 3, "a", a line break and "bcd" become "abc". Comparing after the cleaning
    // means that input which changes nothing, such as an inserted tab, runs no handlers.
    std::string clean = EncodeUtf8(chars);
    if (clean == m_Text)
        return;
    m_Text = std::move(clean);
    if (notify)
        Changed();
}

void TextInput::SetMaxLength(int characters)
{
    m_MaxLength = characters > 0 ? characters : 0;
    SetText(std::string(m_Text));
}

void TextInput::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    if (!interactable)
        Blur();
}

void TextInput::Changed()
{
    // A handler may add another one, which would invalidate a loop over the member itself.
    const std::vector<Handler> copy = m_OnChange;
    for (const Handler& h : copy)
        if (h)
            h(Owner());
}

void TextInput::Focus()
{
    if (!Interactable() || !m_Ui)
        return;
    m_Ui->SetFocus(this);
}

void TextInput::Blur()
{
    if (!m_Focused)
        return;
    // UiSystem clears the flag through SetFocusedFlag and also ends the platform's text entry.
    if (m_Ui && m_Ui->Focused() == this)
        m_Ui->SetFocus(nullptr);
    else
        SetFocusedFlag(false);
}

void TextInput::SetFocusedFlag(bool focused)
{
    m_Focused = focused;
    if (!focused)
        m_Composition.clear();
}

void TextInput::Insert(std::string_view utf8)
{
    if (!Interactable())
        return;
    m_Composition.clear();
    // At the limit the added characters are cut off again, so the text is unchanged and no handler
    // runs.
    SetText(m_Text + std::string(utf8));
}

void TextInput::Backspace()
{
    if (!Interactable() || m_Text.empty())
        return;
    // Decoding first removes a whole code point: a two-byte letter goes in one step.
    std::u32string chars = DecodeUtf8(m_Text);
    chars.pop_back();
    m_Text = EncodeUtf8(chars);
    Changed();
}

void TextInput::Submit()
{
    if (!Interactable())
        return;
    const std::vector<Handler> copy = m_OnSubmit;
    for (const Handler& h : copy)
        if (h)
            h(Owner());
}

void TextInput::PointerDown(const PointerEvent& e)
{
    (void)e;
    Focus();
}

void TextInput::OnDisable() { Blur(); }

void TextInput::Draw(UiDraw& draw)
{
    Font* font = draw.GetFont(m_Font, m_Bold);
    if (!font)
        return;
    const CanvasRect& r = Rect();
    // A rectangle 200 wide at font size 24 gets min(10, 9.6) = 9.6 on each side.
    const float pad = std::min(r.width * 0.05f, m_FontSize * 0.4f);
    const CanvasRect inner{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad), r.height};
    TextStyle style;
    style.size = m_FontSize;
    style.align = m_Align;
    style.verticalAlign = TextVerticalAlign::Middle;
    style.wrap = false;
    std::string shown = m_Text + m_Composition;
    if (shown.empty() && !m_Focused) {
        style.color = m_PlaceholderColor;
        shown = m_Placeholder;
    } else {
        style.color = m_Color;
        // The composing part reads as not yet typed.
        const size_t typed = Utf8Length(m_Text), total = Utf8Length(shown);
        // One colour for each code point, so the counts are taken in code points, not bytes.
        for (size_t i = 0; i < total; ++i)
            style.colors.push_back(i < typed ? m_Color : glm::vec4(0.55f, 0.85f, 1.0f, m_Color.a));
    }
    Canvas& canvas = draw.GetCanvas();
    canvas.PushClip(r);
    canvas.DrawText(*font, shown, inner, style);
    if (m_Focused && std::fmod(draw.Time(), 1.0f) < 0.55f) {
        const glm::vec2 size = Canvas::MeasureText(*font, shown, m_FontSize);
        float x = inner.x + size.x;
        // Centred text ends half its width past the middle: 180 of room and 60 of text put the
        // caret 120 in.
        if (m_Align == TextAlign::Center)
            x = inner.x + (inner.width + size.x) * 0.5f;
        else if (m_Align == TextAlign::Right)
            x = inner.Right();
        const float h = font->LineHeight(m_FontSize);
        canvas.DrawRect({x + 1, r.y + (r.height - h) * 0.5f, 2, h}, m_Color);
    }
    canvas.PopClip();
}

void TextInput::Describe(WidgetState& state) const
{
    state.text = m_Text;
    state.enabled = m_Interactable;
}

}  // namespace mg
