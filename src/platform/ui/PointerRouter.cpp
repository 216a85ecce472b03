/*
 * Keeps one track per pointer id from press to lift and turns its samples into widget calls.
 * Began() decides who gets the finger, Moved() may hand it from the pressed widget to the scroll
 * view around it, and Ended() reports the lift to whoever holds it then. Widgets can go away
 * between samples, so each use of a track's references checks them for null.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include <glm/geometric.hpp>

namespace mg {

ScrollView* PointerRouter::ScrollViewAround(Widget& w)
{
    // Starts at `w` itself, so a scroll view that was hit directly finds itself. One that is not
    // interactable is passed over in favour of one further out.
    for (const Transform* t = &w.GetTransform(); t; t = t->Parent())
        if (ScrollView* s = t->Owner().GetComponent<ScrollView>(); s && s->Interactable())
            return s;
    return nullptr;
}

void PointerRouter::Feed(const PointerSample& s, const HitTest& hit, const BeganListener& began)
{
    if (s.phase == TouchPhase::Began) {
        Began(s, hit, began);
        return;
    }
    auto it = m_Tracks.find(s.id);
    if (it == m_Tracks.end())
        return;  // it went down somewhere the widgets never saw (before a scene load)
    if (s.phase == TouchPhase::Ended) {
        // Copied out and erased before the widget hears of the lift, so a handler that calls back
        // into the router finds this press already over.
        Track t = it->second;
        m_Tracks.erase(it);
        Ended(t, s);
    } else {
        Moved(it->second, s);
    }
}

void PointerRouter::Began(const PointerSample& s, const HitTest& hit, const BeganListener& began)
{
    if (auto old = m_Tracks.find(s.id); old != m_Tracks.end()) {
        Track t = old->second;  // a finger that went down twice: the first press ends
        m_Tracks.erase(old);
        Ended(t, s);
    }
    Widget* w = hit(s.position);
    if (began)
        began(w);
    // Made even when nothing usable was hit, so Tracking() answers true and the finger's later
    // samples are ignored until it lifts.
    Track& t = m_Tracks[s.id];
    t.start = s.position;
    if (!w || !w->Interactable())
        return;  // nothing, a touch area (Input's) or a disabled control: swallowed
    const PointerEvent e{s.id, s.position, s.position};
    t.scroll = ScrollViewAround(*w);
    // A press on the scroll view itself scrolls from the first move, without waiting for the
    // threshold.
    if (t.scroll.Get() == w) {
        t.scrolling = true;
    } else {
        t.pressed = w;
    }
    w->PointerDown(e);
}

void PointerRouter::Moved(Track& t, const PointerSample& s)
{
    const PointerEvent e{s.id, s.position, t.start};
    if (t.scrolling) {
        if (ScrollView* sv = t.scroll.Get())
            sv->PointerDrag(e);
        return;
    }
    Widget* pressed = t.pressed.Get();
    if (pressed && dynamic_cast<Slider*>(pressed)) {
        pressed->PointerDrag(e);
        return;
    }
    ScrollView* sv = t.scroll.Get();
    // Strictly more than the threshold: at exactly 12 units the pressed widget still has the
    // finger.
    if (sv && glm::distance(s.position, t.start) > kDragThreshold) {
        // The widget is cancelled and forgotten, so the coming lift cannot reach it as a click.
        if (pressed)
            pressed->PointerCancel();
        t.pressed.Reset();
        t.scrolling = true;
        // The press is replayed at its original start so that the scroll view records its offset;
        // the drag after it then applies the whole distance travelled, threshold included.
        sv->PointerDown({s.id, t.start, t.start});
        sv->PointerDrag(e);
        return;
    }
    if (pressed)
        pressed->PointerDrag(e);
}

void PointerRouter::Ended(Track& t, const PointerSample& s)
{
    const PointerEvent e{s.id, s.position, t.start};
    // The last move may come in the same frame as the lift.
    if (t.scrolling) {
        if (ScrollView* sv = t.scroll.Get()) {
            sv->PointerDrag(e);
            sv->PointerUp(e, true);
        }
        return;
    }
    if (Widget* pressed = t.pressed.Get()) {
        if (dynamic_cast<Slider*>(pressed))
            pressed->PointerDrag(e);
        // A widget disabled or hidden during the press counts as not hit, even when the finger
        // lifts over it.
        const bool inside = pressed->IsActiveAndEnabled() && pressed->ContainsPoint(s.position);
        pressed->PointerUp(e, inside);
    }
}

void PointerRouter::CancelAll()
{
    std::map<int64_t, Track> tracks;
    // Empties the member first, so a cancel handler that feeds or cancels pointers does not
    // disturb this loop. Tracks that are scrolling have no pressed widget and are dropped
    // silently.
    tracks.swap(m_Tracks);
    for (auto& [id, t] : tracks)
        if (Widget* w = t.pressed.Get())
            w->PointerCancel();
}

}  // namespace mg
