#pragma once
// One layout pass over a scene: every active object gets a rectangle (from its Rect, its grid cell or
// its parent), scroll views shift and clip their content, and the visible widgets are listed in draw
// order: hierarchy order within each depth, lower depths first. Hit testing walks that list backwards.
#include "platform/engine/Ref.h"
#include "platform/render/Canvas.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace mg {

class Scene;
class ScrollView;
class Transform;
class Widget;

struct UiItem {
    Ref<Widget> widget;
    int depth = 0;
    uint32_t order = 0;
};

class UiTree {
public:
    void Build(Scene& scene, const CanvasRect& root);
    void Clear() { m_Items.clear(); }

    // Draw order. Widgets destroyed since the pass read as empty.
    const std::vector<UiItem>& Items() const { return m_Items; }
    // The topmost widget at `p` that takes touches, or null.
    Widget* HitTest(glm::vec2 p) const;

private:
    struct Context {
        CanvasRect rect;
        glm::vec2 scale{1.0f};
        std::optional<CanvasRect> clip;
        int depth = 0;
        ScrollView* scroll = nullptr;  // nearest scroll view around, measuring its content
        glm::vec2 scrollShift{0.0f};   // its offset: adds back to get unscrolled positions
    };
    static std::vector<Transform*> CanvasRoots(const Scene& scene);
    void Visit(Transform& t, const Context& parent);

    std::vector<UiItem> m_Items;
    uint32_t m_Order = 0;
    bool m_ScrollMoved = false;
};

}  // namespace mg
