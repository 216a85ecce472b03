#pragma once
// Turns pointers (fingers and the mouse) into widget events: the topmost widget under a finger that
// goes down is pressed, it hears the finger move and come up, and a click needs the finger to come up
// over it. A press inside a scroll view gives way to scrolling once the finger has travelled
// kDragThreshold; sliders keep their finger.
#include "platform/engine/Ref.h"
#include "platform/input/TouchArea.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>

namespace mg {

class ScrollView;
class Widget;

struct PointerSample {
    int64_t id = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::None;
};

class PointerRouter {
public:
    static constexpr float kDragThreshold = 12.0f;  // canvas units
    using HitTest = std::function<Widget*(glm::vec2)>;
    // Called with the widget a pointer went down on (null: nothing), before it hears the press.
    using BeganListener = std::function<void(Widget*)>;

    void Feed(const PointerSample& sample, const HitTest& hit, const BeganListener& began);
    // Every press in progress is cancelled (the scene is ending).
    void CancelAll();
    bool Tracking(int64_t id) const { return m_Tracks.count(id) != 0; }

    // The nearest interactable scroll view at or above `w`.
    static ScrollView* ScrollViewAround(Widget& w);

private:
    struct Track {
        Ref<Widget> pressed;
        Ref<ScrollView> scroll;
        glm::vec2 start{0.0f};
        bool scrolling = false;
    };
    void Began(const PointerSample& s, const HitTest& hit, const BeganListener& began);
    void Moved(Track& t, const PointerSample& s);
    void Ended(Track& t, const PointerSample& s);

    std::map<int64_t, Track> m_Tracks;
};

}  // namespace mg
