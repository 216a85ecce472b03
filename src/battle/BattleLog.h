#pragma once
// What one battle scene keeps for its automation: every tank that took part, by ref ("player" for the
// player's own, "@1", "@2".. for the others in the order they appeared), with the state last seen of
// each, so a tank that died still reads as it fell; how often each clip started since the battle
// began (from the audio layer's record); and what scripts asked of the battle's actors: spawners idle,
// tanks kept without their AI. One per battle scene, made with it ("BattleLog").
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace mg {
class AudioSystem;
class Scene;
}  // namespace mg
class Tank;

class BattleLog : public mg::Component {
public:
    inline static constexpr const char* OBJECT_NAME = "BattleLog";
    inline static constexpr const char* PLAYER_REF = "player";

    // A tank as it was at the end of the last frame it lived in (or now, for a live one).
    struct TankState {
        std::string ref, name, catalogue, tag;
        int nID = 0, nTier = 0, HP = 0, MaxHP = 0;
        float TankSpeed = 0, TurretSpeed = 0;
        glm::vec3 pos{0};
        float up = 1;  // dot of its up direction with world up
        float turretYaw = 0;
        bool alive = true;
        // Its AI, when it has one; the target by ref ("" for none, an object's name when not a tank).
        struct AI {
            bool on = false;
            std::string currentTarget;
            int aiMoveState = 0;
            float aiTime = 0;
            glm::vec3 positionAround{0};
        };
        std::optional<AI> ai;
    };

    static BattleLog& Of(mg::Scene& scene);

    void Awake() override;
    void LateUpdate() override;
    int UpdateOrder() const override { return 1000; }  // after every tank has moved

    // Takes `tank` into the log now (a spawned one, before its first frame); its ref back.
    const std::string& Add(Tank& tank);
    // The live tank with that ref; null when there is none or it is gone.
    Tank* Find(std::string_view ref) const;
    // Every tank in the order it appeared, live ones read now.
    std::vector<TankState> Tanks();
    // Clip path: times started since the battle began.
    std::map<std::string, int> Sounds();

    bool m_bSpawnersIdle = false;  // spawners make no tanks
    // Tanks whose AI stays off: KeepIdle switches it off, Wake on again.
    void KeepIdle(Tank& tank);
    void Wake(Tank& tank);
    bool IsIdle(const Tank& tank) const;

private:
    struct Entry {
        mg::Ref<Tank> tank;
        TankState last;
        bool idle = false;
    };
    void TakeNewTanks();
    void ReadSounds();
    void Read(const Tank& tank, TankState& state) const;
    void ReadAI(const Tank& tank, TankState& state) const;
    void SetIdle(Tank& tank, bool idle);

    const mg::AudioSystem* m_Audio = nullptr;
    uint64_t m_nSoundCursor = 0;
    std::map<std::string, int> m_Sounds;
    std::vector<Entry> m_Tanks;
    int m_nNextRef = 1;
};
