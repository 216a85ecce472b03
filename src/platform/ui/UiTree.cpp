/*
 * Walks the scene's transforms from parent to child, passing each object a copied Context with the
 * rectangle, scale, clip, depth and nearest scroll view it inherits. Results land in the widgets
 * themselves and in m_Items, so HitTest answers from the last Build and sees no movement made
 * after it. Scroll views ask for another walk through m_ScrollMoved.
 */
#include "platform/ui/UiTree.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace mg {

namespace {

CanvasRect Shifted(const CanvasRect& r, glm::vec2 d) { return {r.x + d.x, r.y + d.y, r.width, r.height}; }

template <class T>
T* Live(const GameObject& o)
{
    T* c = o.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

}  // namespace

std::vector<Transform*> UiTree::CanvasRoots(const Scene& scene)
{
    // Only the roots that hold live widgets or layouts: the 3D world beside the interface is never
    // walked.
    std::vector<Transform*> marked;
    auto mark = [&](const Component& c) {
        Transform* t = &c.GetTransform();
        while (t->Parent())
            t = t->Parent();
        if (std::find(marked.begin(), marked.end(), t) == marked.end())
            marked.push_back(t);
    };
    for (const Widget* w : scene.Live<Widget>())
        mark(*w);
    for (const RectLayout* l : scene.Live<RectLayout>())
        mark(*l);
    // Taken again in the scene's root order: marked follows the order components were found in,
    // and the walk decides what draws on top within a depth.
    std::vector<Transform*> roots;
    for (Transform* t : scene.Roots())
        if (std::find(marked.begin(), marked.end(), t) != marked.end())
            roots.push_back(t);
    return roots;
}

void UiTree::Build(Scene& scene, const CanvasRect& root)
{
    // Scroll views keep their offsets inside their content, measured during the pass; when one has to
    // move, the pass runs again so nothing is drawn or touched where it was a moment ago.
    for (int pass = 0; pass < 3; ++pass) {
        m_Items.clear();
        m_Order = 0;
        m_ScrollMoved = false;
        Context top;
        top.rect = root;
        for (Transform* t : CanvasRoots(scene))
            Visit(*t, top);
        // Usually one pass is enough. The third pass's layout stands even if a scroll view moved
        // again, which bounds the work.
        if (!m_ScrollMoved)
            break;
    }
    std::stable_sort(m_Items.begin(), m_Items.end(),
                     [](const UiItem& a, const UiItem& b) { return a.depth < b.depth; });
    // Loops over a copy, so a Sync that changes m_Items cannot break the iteration, and reads each
    // Ref again in case an earlier Sync destroyed the widget.
    for (const UiItem& item : std::vector<UiItem>(m_Items))
        if (Widget* w = item.widget.Get())
            w->Sync();
}

void UiTree::Visit(Transform& t, const Context& parent)
{
    GameObject& o = t.Owner();
    if (o.IsDestroyed() || !o.ActiveSelf())
        return;
    Context here = parent;
    if (RectLayout* layout = o.GetComponent<RectLayout>()) {
        here.rect = layout->Place(parent.rect, parent.scale, here.scale);
        layout->m_LaidOut = here.rect;
        if (layout->Depth())
            here.depth = *layout->Depth();
    }
    // Content is measured unscrolled: with an offset of 40, a child meant for y 100 is laid out at
    // 60, and the shift reports 100 again.
    if (here.scroll)
        here.scroll->AddContent(Shifted(here.rect, here.scrollShift));
    for (Widget* w : o.GetComponents<Widget>()) {
        if (!w->IsActiveAndEnabled())
            continue;
        w->m_Rect = here.rect;
        w->m_Clip = here.clip;
        m_Items.push_back({Ref<Widget>(w), here.depth, m_Order++});
    }

    Context inside = here;
    ScrollView* scroll = Live<ScrollView>(o);
    if (scroll) {
        inside.clip = here.clip ? Intersect(*here.clip, here.rect) : here.rect;
        inside.scroll = scroll;
        inside.scrollShift = scroll->Offset();
        inside.rect = Shifted(here.rect, -scroll->Offset());
        scroll->BeginContent(here.rect);
    }
    const Grid* grid = Live<Grid>(o);
    int cell = 0;
    for (Transform* child : std::vector<Transform*>(t.Children())) {
        const GameObject& c = child->Owner();
        if (c.IsDestroyed())
            continue;
        if (grid) {
            // A skipped child uses up no cell. With the middle of three children inactive, the
            // third gets cell 1, or cell 2 when KeepInactive holds the gap.
            if (!c.ActiveSelf() && !grid->KeepInactive())
                continue;
            Context inCell = inside;
            inCell.rect = grid->CellRect(inside.rect, cell++, inside.scale);
            if (inside.scroll && c.ActiveSelf())
                inside.scroll->AddContent(Shifted(inCell.rect, inside.scrollShift));  // whole cells scroll into view
            Visit(*child, inCell);
        } else {
            Visit(*child, inside);
        }
    }
    if (scroll && scroll->EndContent())
        m_ScrollMoved = true;
}

Widget* UiTree::HitTest(glm::vec2 p) const
{
    // Checks each widget's state again, since it may have been disabled or destroyed after the
    // pass.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        Widget* w = it->widget.Get();
        if (w && w->IsActiveAndEnabled() && w->IsPointerTarget() && w->ContainsPoint(p))
            return w;
    }
    return nullptr;
}

}  // namespace mg
