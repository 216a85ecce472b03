#pragma once
// Scrolls a track's texture as the tank drives: the offset grows by the track value times
// `UVDirection` a second (an axis of 0 stays still). Goes on the "Tracks" part, next to its renderer.
// Settings: "uvDirection" ([x, y], (1, 0)).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/vec2.hpp>

namespace mg {
class MeshRenderer;
class Time;
}  // namespace mg

class TankTrackAnimation : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;

    void MoveTrack(glm::vec2 vector);

    mg::Ref<mg::MeshRenderer> render;
    glm::vec2 UVDirection{1, 0};

private:
    mg::Time* m_Time = nullptr;
};
