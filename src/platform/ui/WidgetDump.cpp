/*
 * Walks each scene depth first and turns every live, active object that has enabled widgets into
 * one line of JSON. All such widgets of an object write into one shared WidgetState in rank order,
 * so a higher-ranked one can replace what a lower one set, and optional fields become keys only
 * when something set them. Type and rectangle come from the highest-ranked widget alone. An
 * inactive object hides its whole subtree, because the walk does not go below it.
 */
#include "platform/ui/WidgetDump.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Widget.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mg {

namespace {

std::string Hex(const glm::vec4& c)
{
    char buf[16];
    // The clamp keeps each channel at two hex digits: 0.5 gives 127.5, rounds to 128 and prints as
    // 80.
    const auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// Three decimals are plenty for a fill or a slider, and keep the lines stable.
double Rounded(float v) { return std::round(double(v) * 1000.0) / 1000.0; }

void DumpObject(const GameObject& o, std::vector<std::string>& out)
{
    std::vector<Widget*> widgets;
    for (Widget* w : o.GetComponents<Widget>())
        if (w->IsActiveAndEnabled())
            widgets.push_back(w);
    if (!widgets.empty()) {
        // Stable, so widgets of equal rank keep their component order and back() is the same one
        // on each run.
        std::stable_sort(widgets.begin(), widgets.end(), [](Widget* a, Widget* b) { return a->Rank() < b->Rank(); });
        WidgetState state;
        for (Widget* w : widgets)
            w->Describe(state);  // the highest-ranked widget speaks last
        // The ordered kind keeps keys as inserted, so the assignments below fix the key order of
        // the line.
        nlohmann::ordered_json j;
        j["name"] = o.Name();
        j["path"] = o.Path();
        j["type"] = widgets.back()->TypeName();
        if (state.text)
            j["text"] = *state.text;
        j["visible"] = true;
        if (state.enabled)
            j["enabled"] = *state.enabled;
        if (state.sprite)
            j["sprite"] = *state.sprite;
        if (state.fill)
            j["fill"] = Rounded(*state.fill);
        if (state.colour)
            j["colour"] = Hex(*state.colour);
        // These share one key: a toggle state wins over axes, and axes over a plain number.
        if (state.on)
            j["value"] = *state.on;
        else if (state.axes)
            j["value"] = {Rounded(state.axes->x), Rounded(state.axes->y)};
        else if (state.value)
            j["value"] = Rounded(*state.value);
        if (state.phase)
            j["phase"] = *state.phase;
        if (state.marks) {
            nlohmann::ordered_json marks = nlohmann::ordered_json::array();
            for (const WidgetMark& m : *state.marks)
                marks.push_back({m.sprite, Rounded(m.at.x), Rounded(m.at.y)});
            j["marks"] = std::move(marks);
        }
        // Where a finger (or a click from outside the game) would land, on the 1280x720 canvas.
        const CanvasRect r = widgets.back()->VisibleRect();
        j["rect"] = {Rounded(r.x), Rounded(r.y), Rounded(r.width), Rounded(r.height)};
        // An indent of -1 keeps the object on one line; invalid UTF-8 in a name or text is
        // replaced, where the default handler would throw.
        out.push_back(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    // ActiveSelf is enough here, since the ancestors were checked on the way down.
    for (const Transform* child : o.GetTransform().Children())
        if (!child->Owner().IsDestroyed() && child->Owner().ActiveSelf())
            DumpObject(child->Owner(), out);
}

}  // namespace

std::vector<std::string> DumpWidgets(const std::vector<Scene*>& scenes)
{
    std::vector<std::string> out;
    for (const Scene* scene : scenes)
        if (scene)
            for (const Transform* root : scene->Roots())
                if (!root->Owner().IsDestroyed() && root->Owner().ActiveSelf())
                    DumpObject(root->Owner(), out);
    return out;
}

}  // namespace mg
