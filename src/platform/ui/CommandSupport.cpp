/*
 * Gives automation commands their common steps: reaching the widget system, finding objects by
 * name, reading arguments and texts. Ui() comes first, because the lookups need the system it
 * returns and its refresh brings the layout up to date. Ui(), Find() and FindShown() leave the
 * reason for a null in the call's error, so a command can simply fail on it.
 */
#include "platform/ui/CommandSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetLookup.h"

namespace mg::commands {

UiSystem* Ui(CommandCall& c)
{
    UiSystem* ui = Registry::Current().Find<UiSystem>();
    if (!ui) {
        c.error = "no widget kit in this run";
        return nullptr;
    }
    ui->Refresh();
    return ui;
}

GameObject* Find(CommandCall& c, UiSystem& ui, std::string_view name)
{
    GameObject* o = FindObject(ui.Scenes(), name);
    if (!o)
        c.error = Str("no object '", name, "'");
    return o;
}

GameObject* FindShown(CommandCall& c, UiSystem& ui, std::string_view name)
{
    GameObject* o = Find(c, ui, name);
    if (o && !o->ActiveInHierarchy()) {
        c.error = Str("'", name, "' is hidden");
        return nullptr;
    }
    return o;
}

std::string TextAfterName(const CommandCall& c)
{
    // "m_lbGold  1,500 gold" is cut at the first blank and the run of blanks is skipped, leaving
    // "1,500 gold". Later and trailing blanks stay; a name alone gives an empty text.
    std::string_view rest = c.rest;
    const size_t nameEnd = rest.find_first_of(" \t");
    if (nameEnd == std::string_view::npos)
        return {};
    rest.remove_prefix(nameEnd);
    const size_t start = rest.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string() : std::string(rest.substr(start));
}

bool Timeout(CommandCall& c, size_t index, double& timeout)
{
    // Set before the argument is read, since a missing argument counts as success and leaves this
    // value.
    timeout = 10;
    return index >= c.args.size() || c.Number(index, timeout);
}

bool ReadText(const GameObject& o, std::string& text)
{
    // A text field goes first: on an object that also has a label, the field's text is the one
    // reported.
    if (const TextInput* input = o.GetComponent<TextInput>()) {
        text = input->Text();
        return true;
    }
    if (const Label* label = o.GetComponent<Label>()) {
        text = label->PlainText();
        return true;
    }
    if (const Label* label = o.GetComponentInChildren<Label>()) {
        text = label->PlainText();
        return true;
    }
    return false;
}

}  // namespace mg::commands
