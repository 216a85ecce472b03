/*
 * Registers the script commands that press, hold, set, wait for and check widgets by name. Action
 * commands find the object, take the control from it with Control, and let Reach scroll to it and
 * test its middle before touching it through UiSystem. Waits answer Step::Wait and look everything
 * up afresh on each call, while expectations look once and pass or fail. A failing step leaves its
 * reason in c.error, so later steps only have to pass the null along.
 */
#include "platform/ui/WidgetCommands.h"

#include "platform/automation/CommandTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommandSupport.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetLookup.h"

#include <optional>

namespace mg {

using namespace commands;

namespace {

// Brings `w` where a finger could touch it: scrolls the scroll views around it, then checks that it
// is on screen and that nothing (a popup, the advertisement) covers its middle.
bool Reach(CommandCall& c, UiSystem& ui, Widget& w, std::string_view name)
{
    // Works from the innermost scroll view outwards. Each scroll moves the widget, so the layout
    // is refreshed before the next view reads w.Rect().
    for (Transform* t = w.GetTransform().Parent(); t; t = t->Parent())
        if (ScrollView* sv = t->Owner().GetComponent<ScrollView>(); sv && sv->IsActiveAndEnabled()) {
            sv->ScrollIntoView(w.Rect());
            ui.Refresh();
        }
    // The middle is that of the visible part, not of the whole widget. On a 1280 wide canvas, a
    // widget at x 1200 with width 200 is tested at x 1240, as its full centre, 1300, is off the
    // canvas.
    const CanvasRect r = Intersect(w.VisibleRect(), ui.RootRect());
    if (r.width <= 0 || r.height <= 0) {
        c.error = Str("'", name, "' is off screen");
        return false;
    }
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Widget* hit = ui.HitTest(centre);
    // A hit on something below the widget in the hierarchy also counts as reaching it, so a
    // touchable child does not make its parent look covered.
    if (hit != &w && !(hit && hit->GetTransform().IsChildOf(w.GetTransform()))) {
        c.error = hit ? Str("'", name, "' is covered by '", hit->Owner().Path(), "'")
                      : Str("'", name, "' does not take touches there");
        return false;
    }
    return true;
}

// Returns the control only if the object has one and it accepts presses now; otherwise returns
// null with the matching reason in c.error. `what` completes the phrase "is not ...", so it needs
// its article.
template <class T>
T* Control(CommandCall& c, GameObject& o, std::string_view name, const char* what)
{
    T* control = o.GetComponent<T>();
    if (!control)
        c.error = Str("'", name, "' is not ", what);
    else if (!control->Interactable())
        c.error = Str("'", name, "' is disabled");
    return control && control->Interactable() ? control : nullptr;
}

// The first of these components found decides the answer. Empty means the object has none of them,
// which callers must tell apart from disabled.
std::optional<bool> EnabledFlag(const GameObject& o)
{
    if (const Button* b = o.GetComponent<Button>())
        return b->IsInteractable();
    if (const Slider* s = o.GetComponent<Slider>())
        return s->IsInteractable();
    if (const TextInput* t = o.GetComponent<TextInput>())
        return t->IsInteractable();
    return std::nullopt;
}

void RegisterPresses(CommandTable& table)
{
    // The && and ?: chain stops at the first failure, and ui is dereferenced only when b is set,
    // which implies that ui was found.
    table.Register("press", "press NAME", [](CommandCall& c) {
        UiSystem* ui = Ui(c);
        GameObject* o = ui && c.ArgCount(1, 1) ? FindShown(c, *ui, c.args[0]) : nullptr;
        Button* b = o ? Control<Button>(c, *o, c.args[0], "a button or toggle") : nullptr;
        if (!b || !Reach(c, *ui, *b, c.args[0]))
            return Step::Fail;
        ui->Tap(*b);
        return Step::Done;
    });
    table.Register("hold", "hold NAME", [](CommandCall& c) {
        UiSystem* ui = Ui(c);
        GameObject* o = ui && c.ArgCount(1, 1) ? FindShown(c, *ui, c.args[0]) : nullptr;
        Button* b = o ? Control<Button>(c, *o, c.args[0], "a button or toggle") : nullptr;
        if (!b || !Reach(c, *ui, *b, c.args[0]))
            return Step::Fail;
        // Holding a button that is already held succeeds without a second press.
        if (!ui->IsHeld(*b))
            ui->Hold(*b);
        return Step::Done;
    });
    // Leaves out Reach and the Interactable check that press and hold make, so a button that
    // became covered or disabled while held is not turned away here.
    table.Register("release", "release NAME", [](CommandCall& c) {
        UiSystem* ui = Ui(c);
        GameObject* o = ui && c.ArgCount(1, 1) ? Find(c, *ui, c.args[0]) : nullptr;
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (o && !b)
            c.error = Str("'", c.args[0], "' is not a button or toggle");
        if (!b)
            return Step::Fail;
        if (!ui->Release(*b)) {
            c.error = Str("'", c.args[0], "' is not held");
            return Step::Fail;
        }
        return Step::Done;
    });
}

void RegisterValueCommands(CommandTable& table)
{
    table.Register("slider", "slider NAME VALUE", [](CommandCall& c) {
        double value = 0;
        UiSystem* ui = Ui(c);
        // The number is parsed before the object is looked up, so a bad value fails without
        // scrolling anything.
        GameObject* o = ui && c.ArgCount(2, 2) && c.Number(1, value) ? FindShown(c, *ui, c.args[0]) : nullptr;
        Slider* s = o ? Control<Slider>(c, *o, c.args[0], "a slider") : nullptr;
        if (!s || !Reach(c, *ui, *s, c.args[0]))
            return Step::Fail;
        s->SetValue(float(value));
        // Lays out again so that commands after this one read positions that match the new value.
        ui->Refresh();
        return Step::Done;
    });
    table.Register("type", "type NAME TEXT", [](CommandCall& c) {
        UiSystem* ui = Ui(c);
        GameObject* o = ui && c.ArgCount(1) ? FindShown(c, *ui, c.args[0]) : nullptr;
        TextInput* t = o ? Control<TextInput>(c, *o, c.args[0], "a text input") : nullptr;
        if (!t || !Reach(c, *ui, *t, c.args[0]))
            return Step::Fail;
        // The text is set while the field has focus, and focus is then dropped, so the field does
        // not go on receiving keys after the command.
        ui->SetFocus(t);
        t->SetText(TextAfterName(c));
        ui->SetFocus(nullptr);
        ui->Refresh();
        return Step::Done;
    });
}

// Waits until the named object's state reads `want`: `read` gives it, or nothing for an object that
// has no such state (refused as bad input); `on` and `off` name the two states in the error.
template <class Read>
auto UntilState(bool want, const char* on, const char* off, Read read)
{
    // Captures by value because the returned handler outlives this call. It keeps nothing between
    // calls: the object is found again each time, so one that appears or is replaced during the
    // wait is picked up.
    return [=](CommandCall& c) {
        double timeout = 0;
        UiSystem* ui = Ui(c);
        if (!ui || !c.ArgCount(1, 2) || !Timeout(c, 1, timeout))
            return Step::Fail;
        GameObject* o = FindObject(ui->Scenes(), c.args[0]);
        const std::optional<bool> state = o ? read(*o) : std::nullopt;
        // An object without this state ends the wait at once when Refuse returns false; otherwise
        // the wait carries on. A missing object is not refused, as it may still appear.
        if (o && !state && !c.Refuse(Str("'", c.args[0], "' has no ", on, "/", off, " state")))
            return Step::Fail;
        // An empty state equals neither true nor false, so until-hidden is not satisfied by an
        // object that does not exist. The state is tested before the clock, so even a timeout of 0
        // gets one look.
        if (state == want)
            return Step::Done;
        if (c.elapsed < timeout)
            return Step::Wait;
        c.error = o ? Str("'", c.args[0], "' is still ", want ? off : on, " after ", timeout, " s")
                    : Str("no object '", c.args[0], "' after ", timeout, " s");
        return Step::Fail;
    };
}

void RegisterWaits(CommandTable& table)
{
    // Shown means active in the hierarchy, nothing more: an object scrolled out of view or covered
    // by a popup still counts as shown.
    const auto shown = [](const GameObject& o) -> std::optional<bool> { return o.ActiveInHierarchy(); };
    table.Register("until-visible", "until-visible NAME [TIMEOUT]", UntilState(true, "shown", "hidden", shown));
    table.Register("until-hidden", "until-hidden NAME [TIMEOUT]", UntilState(false, "shown", "hidden", shown));
    // A toggle a player switches from outside (a real window's click).
    const auto switched = [](const GameObject& o) -> std::optional<bool> {
        const Toggle* toggle = o.GetComponent<Toggle>();
        return toggle ? std::optional<bool>(toggle->IsOn()) : std::nullopt;
    };
    table.Register("until-on", "until-on NAME [TIMEOUT]", UntilState(true, "on", "off", switched));
    table.Register("until-off", "until-off NAME [TIMEOUT]", UntilState(false, "on", "off", switched));
    table.Register("until-text", "until-text NAME TEXT", [](CommandCall& c) {
        // The limit is fixed because everything after the name is the wanted text, which leaves no
        // place for a timeout argument.
        constexpr double kTimeout = 10;
        UiSystem* ui = Ui(c);
        if (!ui || !c.ArgCount(1))
            return Step::Fail;
        const std::string want = TextAfterName(c);
        GameObject* o = FindObject(ui->Scenes(), c.args[0]);
        std::string text;
        const bool hasText = o && ReadText(*o, text);
        if (hasText && text == want)
            return Step::Done;
        // A missing object and one without text both wait as well, since either may change; the
        // reason is worked out only when time runs out.
        if (c.elapsed < kTimeout)
            return Step::Wait;
        c.error = !o         ? Str("no object '", c.args[0], "' after ", kTimeout, " s")
                  : !hasText ? Str("'", c.args[0], "' has no text")
                             : Str("text is '", text, "' after ", kTimeout, " s");
        return Step::Fail;
    });
}

void RegisterTextExpectations(CommandTable& table)
{
    // Compares the whole text exactly and once. Use until-text when the text may take some frames
    // to arrive.
    table.Register("expect-text", "expect-text NAME TEXT", [](CommandCall& c) {
        UiSystem* ui = Ui(c);
        GameObject* o = ui && c.ArgCount(1) ? Find(c, *ui, c.args[0]) : nullptr;
        if (!o)
            return Step::Fail;
        std::string text;
        if (!ReadText(*o, text)) {
            c.error = Str("'", c.args[0], "' has no text");
            return Step::Fail;
        }
        if (text == TextAfterName(c))
            return Step::Done;
        c.error = Str("text is '", text, "'");
        return Step::Fail;
    });
    table.Register("expect-sprite", "expect-sprite NAME SPRITE", [](CommandCall& c) {
        UiSystem* ui = Ui(c);
        GameObject* o = ui && c.ArgCount(2, 2) ? Find(c, *ui, c.args[0]) : nullptr;
        if (!o)
            return Step::Fail;
        const Sprite* s = o->GetComponent<Sprite>();
        if (!s) {
            c.error = Str("'", c.args[0], "' has no sprite");
            return Step::Fail;
        }
        if (s->SpriteName() == c.args[1])
            return Step::Done;
        c.error = Str("sprite is '", s->SpriteName(), "'");
        return Step::Fail;
    });
}

void RegisterStateExpectations(CommandTable& table)
{
    // Builds the handler for either expectation, copying wantShown because the handler is kept
    // after this call. The object must exist in both cases: expect-hidden fails for a name that is
    // not found.
    const auto shown = [](bool wantShown) {
        return [wantShown](CommandCall& c) {
            UiSystem* ui = Ui(c);
            GameObject* o = ui && c.ArgCount(1, 1) ? Find(c, *ui, c.args[0]) : nullptr;
            if (!o)
                return Step::Fail;
            if (o->ActiveInHierarchy() == wantShown)
                return Step::Done;
            c.error = Str("'", c.args[0], "' is ", wantShown ? "hidden" : "shown");
            return Step::Fail;
        };
    };
    table.Register("expect-visible", "expect-visible NAME", shown(true));
    table.Register("expect-hidden", "expect-hidden NAME", shown(false));
    const auto enabled = [](bool wantEnabled) {
        return [wantEnabled](CommandCall& c) {
            UiSystem* ui = Ui(c);
            GameObject* o = ui && c.ArgCount(1, 1) ? Find(c, *ui, c.args[0]) : nullptr;
            if (!o)
                return Step::Fail;
            const std::optional<bool> flag = EnabledFlag(*o);
            // An object with no such control fails both expectations, so expect-disabled cannot
            // pass on a plain label.
            if (!flag) {
                c.error = Str("'", c.args[0], "' is not a button, toggle, slider or text input");
                return Step::Fail;
            }
            if (*flag == wantEnabled)
                return Step::Done;
            c.error = Str("'", c.args[0], "' is ", *flag ? "enabled" : "disabled");
            return Step::Fail;
        };
    };
    table.Register("expect-enabled", "expect-enabled NAME", enabled(true));
    table.Register("expect-disabled", "expect-disabled NAME", enabled(false));
}

}  // namespace

// The single entry point for the widget commands. It also adds the input and capture commands, so
// a table filled here should not have those registered separately.
void RegisterWidgetCommands(CommandTable& table)
{
    RegisterPresses(table);
    RegisterValueCommands(table);
    RegisterWaits(table);
    RegisterTextExpectations(table);
    RegisterStateExpectations(table);
    RegisterInputCommands(table);
    RegisterCaptureCommands(table);
}

}  // namespace mg
