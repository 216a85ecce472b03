#pragma once
// What a shot carries and what it does to what it touches. A projectile's DamagePart takes the
// launcher's DamageInfo at each launch; on a touch it sends the direct hit to the touched object and,
// when explosive, a blast to everything in reach (Blast.h).
//
// The kit knows no game type: a hit goes out as the named message `message` whose argument is what
// `makeMessage` makes of the Hit (the game turns it into its own damage pack and may change the
// amount), or the Hit itself when no maker is set. A maker that returns an empty std::any sends
// nothing.
//
// Template settings: "damage", "explosive", "targetTags", "ignoreTags", "message", "blastRadius",
// "blastForce" (newton seconds at the centre), "blastUpwards" (metres the push's centre sits lower).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <any>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace mg {

class GameObject;
class PhysicsWorld;
struct RaycastHit;

enum class HitKind {
    Direct,  // the touched object itself
    Blast,   // something in an explosive shot's reach, once per body
};

// One delivery, valid during the call that receives it.
struct Hit {
    HitKind kind = HitKind::Direct;
    GameObject* object = nullptr;  // gets the message: the collider's own object, or a blast's body
    GameObject* body = nullptr;    // the body that object belongs to (a tank's root for a hit zone)
    GameObject* owner = nullptr;   // who fired; null when it is gone
    int damage = 0;
    bool explosive = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

using HitMessage = std::function<std::any(const Hit&)>;

struct DamageInfo {
    int damage = 0;
    Ref<GameObject> owner;  // the root of whoever fired: never hit by its own shots or blasts
    bool explosive = false;
    std::vector<std::string> targetTags;  // what the shooter aims at; finders read them
    std::vector<std::string> ignoreTags;  // a touched object (or its body) with one of these is passed through
    bool active = true;                   // an inactive part touches nothing
    std::string message = "OnHit";
    HitMessage makeMessage;
    float blastRadius = 0;
    float blastForce = 0;
    float blastUpwards = 0;

    bool Ignores(const std::string& tag) const;
};

// Sends one hit as the info's message.
void DeliverHit(const DamageInfo& info, const Hit& hit);
// The settings above, for the part and for launchers, which carry the same.
void ConfigureDamage(const Properties& props, DamageInfo& info);

class DamagePart : public Component {
public:
    DamageInfo& Info() { return m_Info; }
    const DamageInfo& Info() const { return m_Info; }

    // Whether a touch of `touched` (of the body `body`) counts: not while inactive, not on an ignored
    // tag of either, not on an object that carries the part's own tag (another shell).
    bool Accepts(const GameObject& touched, const GameObject* body) const;
    // The touch: the direct hit, then the blast for an explosive part. The part goes inactive, so a
    // shot delivers once. False, doing nothing, when the touch does not count.
    bool Touch(const RaycastHit& hit);

    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override { m_Info.active = true; }

private:
    PhysicsWorld* m_Physics = nullptr;
    DamageInfo m_Info;
};

}  // namespace mg
