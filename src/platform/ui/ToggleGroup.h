#pragma once
// Keeps one of several toggles on (tabs). Settings: "allowSwitchOff" (false: one stays on).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace mg {

class Toggle;

class ToggleGroup : public Component {
public:
    static constexpr const char* kTypeName = "ToggleGroup";
    void Configure(const Properties& props) override;

    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    std::vector<Toggle*> Toggles() const;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` was switched on: the others go off.
    void TurnedOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> m_Toggles;
    bool m_AllowSwitchOff = false;
};

}  // namespace mg
