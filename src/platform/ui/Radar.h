#pragma once
// A round radar: marks around a centre object, north (the world's +z) up and east (+x) right. The
// game gives it the centre and, every frame, the marks to show; who is friend or foe is the game's
// call. The centre's mark turns with its heading; a mark beyond the range waits on the rim, so the
// player still sees which way it lies. Settings: "frame", "player", "friend", "enemy" (sprites),
// "range" (world units from the centre to the rim, 80), "rim" (where the rim is, as a share of half
// the widget's size, 0.84), "markSize" (canvas units, 18), "playerSize" (26).
#include "platform/engine/Ref.h"
#include "platform/ui/Widget.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace mg {

class GameObject;

class Radar : public Widget {
public:
    static constexpr const char* kTypeName = "Radar";
    const char* TypeName() const override { return kTypeName; }

    enum class Side { Friend, Enemy };
    struct Mark {
        glm::vec3 position{0.0f};
        Side side = Side::Enemy;
    };

    void Configure(const Properties& props) override;

    void SetCentre(GameObject* centre);
    GameObject* Centre() const;
    // Replaces the marks shown.
    void SetMarks(std::vector<Mark> marks) { m_Marks = std::move(marks); }
    const std::vector<Mark>& Marks() const { return m_Marks; }
    float Range() const { return m_Range; }
    void SetRange(float range);

    // Where a world position shows on the canvas (clamped to the rim); the widget's middle without a
    // centre.
    glm::vec2 MarkPoint(const glm::vec3& world) const;

    void Draw(UiDraw& draw) override;
    void Describe(WidgetState& state) const override;

private:
    glm::vec2 Middle() const;
    float RimRadius() const;
    const std::string& MarkSprite(Side side) const;

    Ref<GameObject> m_Centre;
    std::vector<Mark> m_Marks;
    std::string m_Frame, m_Player, m_Friend, m_Enemy;
    float m_Range = 80, m_Rim = 0.84f, m_MarkSize = 18, m_PlayerSize = 26;
};

}  // namespace mg
