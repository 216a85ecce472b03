/*
 * Registers the automation commands that act as the player's input: touches, drags, keys, focus,
 * axes, virtual buttons and touch areas. A handler is called again each frame until it returns
 * Done or Fail, so its arguments are checked anew on each call. Commands that send their input
 * once use c.number as the mark that it has been sent, while drag picks its event by the frame
 * count. Most end through AfterQueued, which holds the command open until the input has had time
 * to take effect.
 */
#include "platform/automation/CommandTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/input/Input.h"
#include "platform/ui/CommandSupport.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchAreaWidget.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetCommands.h"

#include <optional>

namespace mg {

using namespace commands;

namespace {

// Fingers of automation, apart from any a test injects itself.
constexpr int64_t kTouchFinger = 7001;
// Differs from the finger of the touch command, so the events of the two are not taken for one
// finger.
constexpr int64_t kDragFinger = 7002;
// The number of moves between the finger going down and coming up; the drag's frame counts below
// are all derived from it.
constexpr int kDragSteps = 6;

// On null the error is already set, so handlers can simply return Fail.
Input* FindInput(CommandCall& c)
{
    Input* input = Registry::Current().Find<Input>();
    if (!input)
        c.error = "no input service in this run";
    return input;
}

glm::vec2 Centre(const CanvasRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Where a drag on NAME starts: the middle of a touch area or of a scroll view.
std::optional<glm::vec2> DragStart(CommandCall& c, Input& input, const std::string& name)
{
    if (const TouchArea* area = input.FindTouchArea(name)) {
        const TouchRect& r = area->Rect();
        return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
    // Input's own touch areas were tried first, so a drag on one works without a widget kit. From
    // here Ui and FindShown set the error themselves, which is why the null case below adds none.
    UiSystem* ui = Ui(c);
    GameObject* o = ui ? FindShown(c, *ui, name) : nullptr;
    if (!o)
        return std::nullopt;
    if (const TouchAreaWidget* w = o->GetComponent<TouchAreaWidget>())
        return Centre(w->VisibleRect());
    if (const ScrollView* s = o->GetComponent<ScrollView>())
        return Centre(s->VisibleRect());
    c.error = Str("'", name, "' is not a touch area or scroll view");
    return std::nullopt;
}

// Reads the last argument, so callers must have checked the argument count first: back() on an
// empty list is undefined. The value of down means something only when the result is true.
bool UpOrDown(CommandCall& c, bool& down)
{
    const std::string& what = c.args.back();
    down = what == "down";
    return down || what == "up" || c.Refuse(Str("'", what, "' is neither down nor up"));
}

// Events queued now take effect at the next frame's input step: commands that queue them finish a
// frame later, so the next command sees the result.
Step AfterQueued(CommandCall& c, int frames) { return c.frames > frames ? Step::Done : Step::Wait; }

}  // namespace

// The handlers capture nothing; whatever has to last from one frame to the next is kept in the
// CommandCall.
void RegisterInputCommands(CommandTable& table)
{
    table.Register("touch", "touch [X Y]", [](CommandCall& c) {
        Input* input = FindInput(c);
        if (!input || !(c.args.empty() || c.ArgCount(2, 2)))
            return Step::Fail;
        // The handler runs again while it waits, and without this mark every frame would inject
        // another touch.
        if (c.number == 0) {
            glm::vec2 p(0.0f);
            double x = 0, y = 0;
            if (c.args.size() == 2) {
                if (!c.Number(0, x) || !c.Number(1, y))
                    return Step::Fail;
                p = {float(x), float(y)};
            } else {
                const UiSystem* ui = Registry::Current().Find<UiSystem>();
                // Without coordinates the touch goes to the middle of the laid-out screen, or of
                // the default canvas when there is no widget kit.
                p = ui ? Centre(ui->RootRect()) : glm::vec2(Input::kCanvasWidth, Input::kCanvasHeight) * 0.5f;
            }
            // Both events are queued in the same call; the frames allowed below leave room for
            // them to be handled one after the other.
            input->InjectTouchBegan(kTouchFinger, p);
            input->InjectTouchEnded(kTouchFinger, p);
            c.number = 1;
        }
        return AfterQueued(c, 3);  // began in one frame, ended in the next, seen by the widgets
    });
    table.Register("drag", "drag NAME DX DY", [](CommandCall& c) {
        double dx = 0, dy = 0;
        Input* input = FindInput(c);
        if (!input || !c.ArgCount(3, 3) || !c.Number(1, dx) || !c.Number(2, dy))
            return Step::Fail;
        // Worked out on each call rather than kept, so every event is placed relative to where the
        // target is in that frame.
        const auto start = DragStart(c, *input, c.args[0]);
        if (!start)
            return Step::Fail;
        const glm::vec2 d{float(dx), float(dy)};
        // One frame per step, so the finger is seen moving.
        const int step = c.frames;
        // Frame 1 puts the finger down, frames 2 to 7 move it and frame 8 lifts it. For a DX of 60
        // the moves are at 10, 20 and so on up to 60, so the finger has covered the full distance
        // before it is lifted. Nothing is sent after that, and the command is done in frame 11.
        if (step == 1)
            input->InjectTouchBegan(kDragFinger, *start);
        else if (step <= kDragSteps + 1)
            input->InjectTouchMoved(kDragFinger, *start + d * (float(step - 1) / float(kDragSteps)));
        else if (step == kDragSteps + 2)
            input->InjectTouchEnded(kDragFinger, *start + d);
        return AfterQueued(c, kDragSteps + 4);
    });
    // Key names may have spaces ("Keypad Enter", "Left Shift"): everything before the last word.
    table.Register("key", "key KEY down|up", [](CommandCall& c) {
        Input* input = FindInput(c);
        if (!input || !c.ArgCount(2))
            return Step::Fail;
        bool down = false;
        std::string key = c.args[0];
        // Stops before the last word, which is the down or up. "key Left Shift down" starts with
        // "Left", adds "Shift" and leaves "down" for UpOrDown. The minimum of two arguments above
        // guarantees that there is a word for each part.
        for (size_t i = 1; i + 1 < c.args.size(); ++i)
            key += " " + c.args[i];
        if (!UpOrDown(c, down) || (!IsKeyName(key) && !c.Refuse(Str("no key named '", key, "'"))))
            return Step::Fail;
        if (c.number == 0) {
            down ? input->InjectKeyDown(key) : input->InjectKeyUp(key);
            c.number = 1;
        }
        // The first call queues the event and waits; the second, a frame later, reports Done.
        return AfterQueued(c, 1);
    });
    // The window losing or regaining focus, as the window system reports it.
    table.Register("focus", "focus lost|gained", [](CommandCall& c) {
        Input* input = FindInput(c);
        if (!input || !c.ArgCount(1, 1))
            return Step::Fail;
        const bool lost = c.args[0] == "lost";
        if (!lost && c.args[0] != "gained" && !c.Refuse(Str("'", c.args[0], "' is neither lost nor gained")))
            return Step::Fail;
        if (c.number == 0) {
            // The flag passed on means focused, hence the negation.
            input->InjectFocus(!lost);
            c.number = 1;
        }
        return AfterQueued(c, 1);
    });
    table.Register("axis", "axis NAME VALUE|release", [](CommandCall& c) {
        Input* input = FindInput(c);
        if (!input || !c.ArgCount(2, 2))
            return Step::Fail;
        double value = 0;
        const bool release = c.args[1] == "release";
        // The value is parsed only when the axis is not being released, so the word "release" is
        // never read as a number.
        if ((!input->Bindings().axes.count(c.args[0]) && !c.Refuse(Str("no axis named '", c.args[0], "'"))) ||
            (!release && !c.Number(1, value)))
            return Step::Fail;
        if (c.number == 0) {
            release ? input->ReleaseAxis(c.args[0]) : input->HoldAxis(c.args[0], float(value));
            c.number = 1;
        }
        return AfterQueued(c, 1);
    });
    table.Register("button", "button NAME down|up", [](CommandCall& c) {
        Input* input = FindInput(c);
        bool down = false;
        // The order matters: ArgCount has to pass before UpOrDown reads the last argument.
        if (!input || !c.ArgCount(2, 2) || !UpOrDown(c, down))
            return Step::Fail;
        // An unknown name is refused before anything is held, so a misspelt button fails at once
        // instead of having no visible effect.
        if (!input->Bindings().buttons.count(c.args[0])) {
            c.Refuse(Str("no virtual button named '", c.args[0], "'"));
            return Step::Fail;
        }
        if (c.number == 0) {
            down ? input->HoldButton(c.args[0]) : input->ReleaseButton(c.args[0]);
            c.number = 1;
        }
        return AfterQueued(c, 1);
    });
    // Waits (unscaled seconds) until a touch area reads a phase: a finger from outside the game has
    // reached it, or let go.
    table.Register("until-pad", "until-pad AREA PHASE [TIMEOUT]", [](CommandCall& c) {
        Input* input = FindInput(c);
        double timeout = 0;
        if (!input || !c.ArgCount(2, 3) || !Timeout(c, 2, timeout))
            return Step::Fail;
        const std::optional<TouchPhase> phase = TouchPhaseNamed(c.args[1]);
        if (!phase) {
            c.Refuse(Str("'", c.args[1], "' is not a touch phase (began, moved, stationary, ended, none)"));
            return Step::Fail;
        }
        const TouchArea* area = input->FindTouchArea(c.args[0]);
        if (!area) {
            c.Refuse(Str("no touch area named '", c.args[0], "'"));
            return Step::Fail;
        }
        // Tested before the timeout, so a phase reached in the very frame the time runs out still
        // counts, and a timeout of 0 still gets one look. This command only watches and injects
        // nothing, so it needs neither c.number nor AfterQueued.
        if (area->Phase() == *phase)
            return Step::Done;
        if (c.elapsed >= timeout) {
            // Names the phase the area is actually in, which tells a finger that never arrived
            // from one that was not let go.
            c.error = Str("'", c.args[0], "' is ", TouchPhaseName(area->Phase()), " after ", timeout, " s");
            return Step::Fail;
        }
        return Step::Wait;
    });
    // The area reads this phase and value from the next frame on, until the next `pad` for it.
    table.Register("pad", "pad AREA X Y began|moved|stationary|ended|none", [](CommandCall& c) {
        Input* input = FindInput(c);
        double x = 0, y = 0;
        if (!input || !c.ArgCount(4, 4) || !c.Number(1, x) || !c.Number(2, y))
            return Step::Fail;
        const std::optional<TouchPhase> phase = TouchPhaseNamed(c.args[3]);
        if (!phase) {
            c.Refuse(Str("'", c.args[3], "' is not a touch phase (began, moved, stationary, ended, none)"));
            return Step::Fail;
        }
        // Checked before the hold, since HoldTouch goes by the area's name and not by a position
        // on the screen.
        if (!input->FindTouchArea(c.args[0])) {
            c.Refuse(Str("no touch area named '", c.args[0], "'"));
            return Step::Fail;
        }
        if (c.number == 0) {
            // Sets the area's phase and value directly, without a finger: X and Y are the value
            // the area will read, not a point to touch.
            input->HoldTouch(c.args[0], *phase, {float(x), float(y)});
            c.number = 1;
        }
        return AfterQueued(c, 1);
    });
}

}  // namespace mg
