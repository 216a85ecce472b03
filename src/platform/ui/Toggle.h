#pragma once
// A button that is on or off. A click flips it; in a toggle group a click turns it on and the group's
// other toggles off (tabs). Change handlers run whenever the value changes, click handlers after a
// click (with the new value already set). Settings: those of Button, plus "isOn", "checkmark" (a child
// shown while on), "onSprite" (the target's picture while on), "group" (the object with the
// ToggleGroup; by default the nearest parent that has one).
#include "platform/ui/Button.h"

namespace mg {

class ToggleGroup;

class Toggle : public Button {
public:
    static constexpr const char* kTypeName = "Toggle";
    const char* TypeName() const override { return kTypeName; }
    int Rank() const override { return 3; }
    void Configure(const Properties& props) override;

    bool IsOn() const { return m_On; }
    // In a group that must keep one toggle on, the last one on cannot be switched off by a click (code
    // may still do it).
    void SetIsOn(bool on, bool notify = true);
    void AddOnChange(Handler handler) { m_OnChange.push_back(std::move(handler)); }

    ToggleGroup* Group();
    void SetGroup(ToggleGroup* group);

    void Start() override;
    void Sync() override;
    void Describe(WidgetState& state) const override;

protected:
    void OnClicked() override;

private:
    void ShowCheckmark();

    bool m_On = false;
    std::string m_Checkmark;
    std::string m_OnSprite;
    std::string m_GroupName;
    Ref<ToggleGroup> m_Group;
    bool m_GroupResolved = false;
    std::vector<Handler> m_OnChange;
};

}  // namespace mg
