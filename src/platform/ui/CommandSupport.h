#pragma once
// Shared steps of the widget kit's automation commands.
#include "platform/automation/CommandTable.h"

#include <string>
#include <string_view>

namespace mg {

class GameObject;
class UiSystem;

namespace commands {

// The widget kit, laid out now; null with the call's error set when there is none.
UiSystem* Ui(CommandCall& c);
// NAME, shown or hidden; null with "no object 'NAME'" when there is none.
GameObject* Find(CommandCall& c, UiSystem& ui, std::string_view name);
// NAME and shown; null with the reason otherwise.
GameObject* FindShown(CommandCall& c, UiSystem& ui, std::string_view name);
// The text after the first argument, spaces kept ("expect-text m_lbGold 1,500 gold").
std::string TextAfterName(const CommandCall& c);
// The optional TIMEOUT at `index`, 10 s when absent.
bool Timeout(CommandCall& c, size_t index, double& timeout);
// A widget's text: its own label or text field, else the first shown label below it.
bool ReadText(const GameObject& o, std::string& text);

}  // namespace commands
}  // namespace mg
