#pragma once
// A one-line text field. A touch focuses it and starts the platform's text input, so input methods
// (Korean among them) compose into it; the text being composed shows after the caret and counts only
// once committed. "maxLength" limits the text in characters (code points). Change handlers run after
// every edit, submit handlers on Return. Settings: "text", "placeholder", "maxLength" (0: none),
// "fontSize" (24), "color", "placeholderColor", "align", "bold", "font", "interactable".
#include "platform/ui/Widget.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class GameObject;
class UiSystem;

class TextInput : public Widget {
public:
    static constexpr const char* kTypeName = "TextInput";
    using Handler = std::function<void(GameObject& input)>;

    const char* TypeName() const override { return kTypeName; }
    int Rank() const override { return 3; }
    void Configure(const Properties& props) override;
    void Awake() override;

    const std::string& Text() const { return m_Text; }
    // Line breaks and other control characters are dropped; the rest is cut at the length limit.
    void SetText(std::string_view text, bool notify = true);
    int MaxLength() const { return m_MaxLength; }
    void SetMaxLength(int characters);
    const std::string& Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(std::string text) { m_Placeholder = std::move(text); }
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

    void AddOnChange(Handler handler) { m_OnChange.push_back(std::move(handler)); }
    void AddOnSubmit(Handler handler) { m_OnSubmit.push_back(std::move(handler)); }

    bool IsFocused() const { return m_Focused; }
    void Focus();
    void Blur();

    // Editing, as the platform's text events arrive.
    void Insert(std::string_view utf8);
    void Backspace();
    void SetComposition(std::string utf8) { m_Composition = std::move(utf8); }
    const std::string& Composition() const { return m_Composition; }
    void Submit();

    bool IsPointerTarget() const override { return true; }
    bool Interactable() const override { return m_Interactable && IsActiveAndEnabled(); }
    void Draw(UiDraw& draw) override;
    void Describe(WidgetState& state) const override;
    void PointerDown(const PointerEvent& e) override;
    void OnDisable() override;

private:
    friend class UiSystem;
    void SetFocusedFlag(bool focused);
    void Changed();

    std::string m_Text, m_Placeholder, m_Composition, m_Font;
    int m_MaxLength = 0;
    float m_FontSize = 24.0f;
    glm::vec4 m_Color{1.0f}, m_PlaceholderColor{1.0f, 1.0f, 1.0f, 0.45f};
    TextAlign m_Align = TextAlign::Left;
    bool m_Bold = false;
    bool m_Interactable = true;
    bool m_Focused = false;
    std::vector<Handler> m_OnChange, m_OnSubmit;
    UiSystem* m_Ui = nullptr;  // holds the focus
};

// Counts code points (a bad byte counts as one).
size_t Utf8Length(std::string_view text);

}  // namespace mg
