/*
 * Instantiates the generated tank templates and checks that each has the named objects, components
 * and poses the battle and lobby code look for. The catalogue supplies the models and expected
 * tiers, and the tree helpers find parts by name in the built hierarchy. ExpectBattleParts holds
 * the rules shared by player, friend and enemy tanks, which differ by Kind. The remaining tests
 * cover the navigator's width, the wrecks, the axes that guns and turrets turn about, and the
 * framing of lobby models by the viewer camera. Tests that load templates in bulk end by insisting
 * that the fixture collected no logged errors.
 */
#include "tests/tools/contentgen/ContentFixture.h"

#include "core/TankData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "core/ContentNames.h"
#include "battle/HitMultiplier.h"
#include "battle/LifeTime.h"
#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "battle/TankIsDead.h"
#include "battle/TankPlayer.h"
#include "battle/TankTrackAnimation.h"
#include "battle/content/TankProfile.h"
#include "platform/render/ParticleEmitter.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

using namespace mg;
using namespace mg::content;

namespace {

// Reads the catalogue afresh on each call. ASSERT macros need a function returning void, so a
// failed load is only recorded as a test failure, and the caller still receives whatever list the
// data holds.
std::vector<TankStats> Catalogue(ContentTest& t)
{
    TankData data;
    std::string error;
    const auto xml = t.Session().GetResources().LoadText("tank_data");
    EXPECT_TRUE(xml && data.Load(*xml, "tank_data.xml", error)) << error;
    return data.GetList();
}

// Visits an object before its children, and the children in hierarchy order. The launcher check
// depends on that order to see which launcher comes first.
void Walk(GameObject& o, const std::function<void(GameObject&)>& fn)
{
    fn(o);
    for (Transform* c : o.GetTransform().Children())
        Walk(c->Owner(), fn);
}

// The root itself can match. The walk does not stop at a hit, so the test on found is what keeps
// the first match in hierarchy order; the result is null when nothing has the name.
GameObject* FindBelow(GameObject& root, std::string_view name)
{
    GameObject* found = nullptr;
    Walk(root, [&](GameObject& o) {
        if (!found && o.Name() == name)
            found = &o;
    });
    return found;
}

// Looks one level down only, so a part that hangs deeper in the tree counts as missing.
GameObject* DirectChild(GameObject& parent, std::string_view name)
{
    for (Transform* c : parent.GetTransform().Children())
        if (c->Owner().Name() == name)
            return &c->Owner();
    return nullptr;
}

// Selects what ExpectBattleParts demands: the root's tag, the enemy flag, whether the AI starts
// enabled and whom it targets, and which of the player-only or enemy-only components must be
// present.
enum class Kind { Player, Friend, Enemy };

// Everything the battle code finds by name, checked on one built tank: the template alone makes it.
void ExpectBattleParts(GameObject& root, Kind kind, const std::string& model, int tier)
{
    SCOPED_TRACE(root.Name());
    const Tank* tank = root.GetComponent<Tank>();
    // A failed ASSERT leaves only this helper, so the calling test carries on with its next tank;
    // the trace above names the one at fault.
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->GetTier(), tier);
    EXPECT_EQ(tank->m_bEnemy, kind == Kind::Enemy);
    EXPECT_EQ(tank->m_strDeathEffect, ContentNames::WreckTemplatePath(model));
    EXPECT_EQ(tank->Turret.Get(), FindBelow(root, ContentNames::TURRET));
    EXPECT_EQ(tank->MainGun.Get(), FindBelow(root, ContentNames::MAIN_GUN));
    const TankPlayer* player = root.GetComponent<TankPlayer>();
    EXPECT_EQ(player != nullptr, kind == Kind::Player);
    EXPECT_TRUE(!player || player->IsMine);
    EXPECT_EQ(root.GetComponent<TankIsDead>() != nullptr, kind == Kind::Enemy);
    // The root's name starts with the model, up to the first underscore: "Sproutling_Player" gives
    // "Sproutling". The enemy test recovers the model from the name in the same way.
    EXPECT_EQ(root.Name().substr(0, root.Name().find('_')), model);
    EXPECT_EQ(root.Tag(), kind == Kind::Player ? "Player" : (kind == Kind::Friend ? "Friend" : "Enemy"));
    GameObject* turret = FindBelow(root, ContentNames::TURRET);
    // Searched from the turret and not from the root, because the gun must hang below the turret
    // to turn with it.
    GameObject* gun = turret ? FindBelow(*turret, ContentNames::MAIN_GUN) : nullptr;
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(DirectChild(root, ContentNames::HUD_ANCHOR), nullptr);

    // The AI hunts the other side; the player's own waits for its auto-control.
    const TankAI* ai = root.GetComponent<TankAI>();
    ASSERT_NE(ai, nullptr);
    // Friends and enemies drive themselves from the start; only the player's AI begins disabled.
    EXPECT_EQ(ai->Enabled(), kind != Kind::Player);
    EXPECT_EQ(ai->Navigator, ContentNames::NAVIGATOR_TEMPLATE);
    EXPECT_EQ(ai->TargetTag,
              kind == Kind::Enemy ? (std::vector<std::string>{"Player", "Friend"}) : std::vector<std::string>{"Enemy"});

    // The launchers, in hierarchy order: the cannon first.
    std::vector<std::string> launchers;
    // Comparing the whole list also catches a missing launcher or a second one of either name, not
    // just a wrong order.
    Walk(root, [&](GameObject& o) {
        if (o.Name() == ContentNames::CANNON || o.Name() == ContentNames::MACHINE_GUN)
            launchers.push_back(o.Name());
    });
    EXPECT_EQ(launchers,
              (std::vector<std::string>{std::string(ContentNames::CANNON), std::string(ContentNames::MACHINE_GUN)}));
    // Searching below the gun proves that the cannon rises and falls with it.
    GameObject* cannon = FindBelow(*gun, ContentNames::CANNON);
    ASSERT_NE(cannon, nullptr);
    GameObject* sight = DirectChild(*cannon, ContentNames::GUN_SIGHT);
    EXPECT_EQ(sight != nullptr, kind == Kind::Player);
    if (sight) {
        // Off until the battle switches to it, so it never draws beside the follow camera.
        const Camera* view = sight->GetComponent<Camera>();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->Enabled());
    }

    GameObject* tracks = FindBelow(root, ContentNames::TRACKS);
    ASSERT_NE(tracks, nullptr);
    // Two null pointers would compare equal here, so the next check is needed to prove that the
    // track animation exists.
    EXPECT_EQ(tank->track.Get(), tracks->GetComponent<TankTrackAnimation>());
    EXPECT_NE(tank->track.Get(), nullptr);
    const MeshRenderer* belt = tracks->GetComponent<MeshRenderer>();
    ASSERT_NE(belt, nullptr);
    EXPECT_NE(belt->GetMaterial().texture, nullptr);
    EXPECT_NE(root.GetComponent<AudioSource>(), nullptr);

    // Hull and turret boxes on the root itself; every other collider is a weak spot.
    EXPECT_GE(root.GetComponents<BoxCollider>().size(), 2u);
    int weakSpots = 0;
    Walk(root, [&](GameObject& o) {
        // The root is skipped because its boxes are plain armour with a multiplier of their own
        // kind: none. Any collider below it must carry a HitMultiplier.
        if (&o == &root || o.GetComponents<Collider>().empty())
            return;
        EXPECT_NE(o.GetComponent<HitMultiplier>(), nullptr) << o.Name() << " has a collider that takes no hits";
        ++weakSpots;
    });
    EXPECT_GE(weakSpots, 1);
    // Every part is drawn with a mesh that loaded.
    Walk(root, [&](GameObject& o) {
        for (const MeshRenderer* r : o.GetComponents<MeshRenderer>())
            EXPECT_NE(r->GetMesh(), nullptr) << o.Name();
    });
}

}  // namespace

TEST_F(ContentTest, EveryCatalogueModelHasItsLobbyPlayerAndFriendTemplates)
{
    const std::vector<TankStats> tanks = Catalogue(*this);
    // Pins the catalogue's size, so adding or removing a tank means changing this number. It also
    // keeps an empty catalogue from passing the loop below without a single check.
    ASSERT_EQ(tanks.size(), 30u);
    Scene scene("Templates");
    for (const TankStats& s : tanks) {
        const std::string model = *s.strModel;
        ASSERT_NE(Session().GetTemplates().Load(ContentNames::LobbyTemplatePath(model)), nullptr) << model;
        GameObject* lobby = scene.Instantiate(ContentNames::LobbyTemplatePath(model));
        ASSERT_NE(lobby, nullptr);
        EXPECT_NE(FindBelow(*lobby, ContentNames::TURRET), nullptr);
        // A battle tank needs colliders on its root, but the lobby model must have none anywhere
        // in its tree.
        EXPECT_TRUE(lobby->GetComponentsInChildren<Collider>(true).empty()) << "the lobby model is scenery";
        GameObject* player = scene.Instantiate(ContentNames::PlayerTemplatePath(model));
        ASSERT_NE(player, nullptr) << model;
        ExpectBattleParts(*player, Kind::Player, model, s.nLevel);
        GameObject* friendTank = scene.Instantiate(ContentNames::FriendTemplatePath(model));
        ASSERT_NE(friendTank, nullptr) << model;
        EXPECT_EQ(friendTank->Name(), model + "_AI_Friend");
        ExpectBattleParts(*friendTank, Kind::Friend, model, s.nLevel);
    }
    EXPECT_TRUE(m_Errors.empty()) << Errors();
}

TEST_F(ContentTest, EightEnemyTypesRiseInStrengthAndHuntThePlayersSide)
{
    const std::vector<TankStats> tanks = Catalogue(*this);
    Scene scene("Enemies");
    // Starting from zero lets the first enemy pass with any tier above 0; after that, each type is
    // compared with the one before it.
    int lastTier = 0, lastHp = 0;
    for (int type = 0; type < ContentNames::ENEMY_TYPE_COUNT; ++type) {
        GameObject* enemy = scene.Instantiate(ContentNames::EnemyTemplatePath(type));
        ASSERT_NE(enemy, nullptr) << type;
        const std::string model = enemy->Name().substr(0, enemy->Name().find('_'));
        const auto row =
            std::find_if(tanks.begin(), tanks.end(), [&](const TankStats& s) { return s.strName == model; });
        // The row is dereferenced just below, so an enemy whose name matches no catalogue tank has
        // to stop the test here.
        ASSERT_NE(row, tanks.end()) << enemy->Name() << " is not named after a catalogue tank";
        ExpectBattleParts(*enemy, Kind::Enemy, model, row->nLevel);
        const TankProfile* p = enemy->GetComponent<TankProfile>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->enemyType, type);
        // Stronger by tier, and within a tier by the catalogue's hit points.
        const int tier = enemy->GetComponent<Tank>()->GetTier();
        // After a tier 3 tank with 500 hit points, another tier 3 with 500 or more passes and one
        // with 480 fails, while a tier 4 passes whatever its hit points.
        EXPECT_TRUE(tier > lastTier || (tier == lastTier && row->nHP >= lastHp)) << type;
        lastTier = tier;
        lastHp = row->nHP;
    }
    EXPECT_TRUE(m_Errors.empty()) << Errors();
}

TEST_F(ContentTest, TheNavigatorIsAsWideAsTheWidestHull)
{
    // One navigator template serves every AI tank, so its single radius has to cover the widest
    // model.
    Scene scene("Navigator");
    GameObject* navigator = scene.Instantiate(ContentNames::NAVIGATOR_TEMPLATE);
    ASSERT_NE(navigator, nullptr);
    const NavMeshAgent* agent = navigator->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // The crowd keeps agents a radius apart: wide enough that two tanks passing never touch hulls.
    for (const TankStats& s : Catalogue(*this)) {
        GameObject* tank = scene.Instantiate(ContentNames::FriendTemplatePath(*s.strModel));
        ASSERT_NE(tank, nullptr);
        // The turret's box sits on the root beside the hull's, so a turret wider than its hull
        // counts too. Half the box's width is compared with the radius: a box 3.6 wide needs a
        // radius of at least 1.8.
        for (const BoxCollider* box : tank->GetComponents<BoxCollider>())
            EXPECT_GE(agent->Radius(), box->Size().x * 0.5f) << *s.strModel;
    }
    EXPECT_TRUE(m_Errors.empty()) << Errors();
}

TEST_F(ContentTest, EveryModelLeavesABurningWreckWithNothingToHit)
{
    Scene scene("Wrecks");
    for (const TankStats& s : Catalogue(*this)) {
        const std::string model = *s.strModel;
        SCOPED_TRACE(model);
        GameObject* wreck = scene.Instantiate(ContentNames::WreckTemplatePath(model));
        ASSERT_NE(wreck, nullptr);
        EXPECT_EQ(wreck->Name(), ContentNames::WreckRootName(model));
        EXPECT_EQ(wreck->Tag(), "Untagged");  // no side: nothing aims at it or counts it
        EXPECT_TRUE(wreck->GetComponentsInChildren<Collider>(true).empty());
        // With no Tank component anywhere in it, the wreck cannot be taken for a live tank by code
        // that looks for one.
        EXPECT_EQ(wreck->GetComponentInChildren<Tank>(true), nullptr);
        const LifeTime* life = wreck->GetComponent<LifeTime>();
        ASSERT_NE(life, nullptr);
        EXPECT_FLOAT_EQ(life->Lifetime, 20);
        // Scorched all over, with the turret knocked round on its ring.
        int parts = 0;
        Walk(*wreck, [&](GameObject& o) {
            for (const MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
                EXPECT_NE(r->GetMesh(), nullptr) << o.Name();
                EXPECT_LT(r->GetMaterial().color.r, 0.3f) << o.Name();
                ++parts;
            }
        });
        // The count is exact, so an extra mesh left on the wreck fails as surely as a missing one.
        EXPECT_EQ(parts, 5);  // hull, running gear, tracks, turret, gun
        // The remainder brings the angle into -180 to 180, so a small turn to either side reads as
        // small: 345 becomes -15 and passes, while 355 becomes -5 and fails.
        const float yaw = FindBelow(*wreck, ContentNames::TURRET)->GetTransform().LocalEulerAngles().y;
        EXPECT_GT(std::abs(std::remainder(yaw, 360.0f)), 10.0f);
        // Fire and smoke rise from it.
        for (std::string_view effect : {ContentNames::WRECK_FIRE, ContentNames::WRECK_SMOKE}) {
            // The effects must hang from the wreck's root, not from the turret that has been
            // knocked round.
            GameObject* o = DirectChild(*wreck, effect);
            ASSERT_NE(o, nullptr) << effect;
            EXPECT_NE(o->GetComponent<ParticleEmitter>(), nullptr) << effect;
            // The emitter's forward axis must point up, to within about 8 degrees, since the
            // cosine of 8 degrees is about 0.99.
            EXPECT_GT(o->GetTransform().Forward().y, 0.99f) << effect;
        }
    }
    EXPECT_TRUE(m_Errors.empty()) << Errors();
}

// Code that aims a tank sets these local Euler angles directly, so a change of axis in the
// templates would send its shots the wrong way. The steps build on each other: the gun stays
// raised while the turret turns.
TEST_F(ContentTest, PartsFollowTheDocumentedAxes)
{
    Scene scene("Axes");
    GameObject* tank = scene.Instantiate(ContentNames::PlayerTemplatePath("Ironroot"));
    ASSERT_NE(tank, nullptr);
    Transform& gun = FindBelow(*tank, ContentNames::MAIN_GUN)->GetTransform();
    Transform& cannon = FindBelow(*tank, ContentNames::CANNON)->GetTransform();
    Transform& mg = FindBelow(*tank, ContentNames::MACHINE_GUN)->GetTransform();
    Transform& turret = FindBelow(*tank, ContentNames::TURRET)->GetTransform();
    // At rest both launchers fire along the tank's nose, and the gun's up axis runs back along the barrel.
    EXPECT_GT(glm::dot(cannon.Forward(), glm::vec3(0, 0, 1)), 0.999f);
    EXPECT_GT(glm::dot(mg.Forward(), glm::vec3(0, 0, 1)), 0.999f);
    EXPECT_GT(glm::dot(gun.Up(), glm::vec3(0, 0, -1)), 0.999f);
    EXPECT_GT(cannon.Position().z, turret.Position().z + 3.0f);
    // The rest pose is 270, the same turn as -90, so elevation is measured from there and not from
    // zero.
    EXPECT_NEAR(gun.LocalEulerAngles().x, 270.0f, 0.01f);
    // Lowering the Euler x angle raises the muzzle; the machine gun follows the cannon.
    gun.SetLocalEulerAngles({260.0f, 0.0f, 0.0f});
    // Going from 270 to 260 raises the barrel by 10 degrees, so the forward axis gains a height of
    // sin 10, about 0.174. The machine gun's limit of 0.17 sits just below that.
    EXPECT_NEAR(cannon.Forward().y, std::sin(glm::radians(10.0f)), 1e-3f);
    EXPECT_GT(mg.Forward().y, 0.17f);
    // The turret turns about its own up axis and carries the gun with it.
    turret.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // The barrel is still 10 degrees up, so even a perfect quarter turn leaves only cos 10, about
    // 0.985, along x; a limit nearer 1 would fail.
    EXPECT_GT(cannon.Forward().x, 0.98f);
}

TEST_F(ContentTest, LobbyModelsStandWhereTheViewerRigFramesThem)
{
    Scene scene("Lobby");
    // The viewport checks depend on the picture's aspect ratio, so the display size is fixed at
    // 16:9 before anything is projected.
    Session().GetScreen().SetDisplaySize(1280, 720);
    GameObject& pivot = scene.CreateObject("TankFocus_Cube");
    // The camera is a child of the pivot with a fixed local offset, so moving or turning the pivot
    // swings the camera as the viewer does.
    GameObject& camObj = scene.CreateObject("Main Camera", &pivot.GetTransform());
    const auto& camPos = ContentNames::LOBBY_CAMERA_LOCAL;
    const auto& camRot = ContentNames::LOBBY_CAMERA_EULER;
    camObj.GetTransform().SetLocalPosition({camPos[0], camPos[1], camPos[2]});
    camObj.GetTransform().SetLocalEulerAngles({camRot[0], camRot[1], camRot[2]});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = ContentNames::LOBBY_CAMERA_FOV;
    // The pivot poses of the viewer: default, cannon, turret, armour and engine.
    const struct {
        glm::vec3 pos, rot;
    } poses[5] = {{{5.8f, 5, 1.9f}, {0, 0, 0}},
                  {{12, 5, 3}, {0, 60, 0}},
                  {{13, 4.2f, 5.5f}, {0, 65, 3}},
                  {{14, 3, 2}, {0, 90, 0}},
                  {{6.5f, 2.5f, -3}, {0, 175, 0}}};
    for (const char* model : {"Thistle", "Sproutling", "Oldgrowth", "Rootbreaker"}) {
        SCOPED_TRACE(model);
        GameObject* tank = scene.Instantiate(ContentNames::LobbyTemplatePath(model));
        ASSERT_NE(tank, nullptr);
        // Centred on the pivot's axis, standing on the floor, whichever way the pivot turns. The box is
        // the tank's own (its axes), so turning it does not move the centre.
        Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
        // Takes each vertex from its part's space to world space and then into the tank's own
        // axes. The box starts inside out, so the first vertex sets both of its ends.
        Walk(*tank, [&](GameObject& o) {
            for (const MeshRenderer* r : o.GetComponents<MeshRenderer>())
                for (const glm::vec3& p : r->GetMesh()->Data().positions) {
                    const glm::vec3 local =
                        tank->GetTransform().InverseTransformPoint(o.GetTransform().TransformPoint(p));
                    b.min = glm::min(b.min, local);
                    b.max = glm::max(b.max, local);
                }
        });
        const glm::vec3 centre = tank->GetTransform().TransformPoint(b.Center());
        // 5.8 and 1.9 are the x and z of the default pivot pose, so the tank stands on the axis
        // the camera orbits.
        EXPECT_NEAR(centre.x, 5.8f, 0.3f);
        EXPECT_NEAR(centre.z, 1.9f, 0.3f);
        EXPECT_NEAR(b.min.y, 0.0f, 0.05f);
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            pivot.GetTransform().SetPosition(poses[0].pos);
            pivot.GetTransform().SetEulerAngles({0, yaw, 0});
            const glm::vec3 v = cam.WorldToViewportPoint(centre);
            EXPECT_GT(v.z, 0.0f);
            // Viewport coordinates run from 0 to 1 with 0.5 in the middle, so the centre must stay
            // between 0.4 and 0.6 across, and between 0.35 and 0.65 in height, at all four quarter
            // turns.
            EXPECT_NEAR(v.x, 0.5f, 0.1f) << yaw;
            EXPECT_NEAR(v.y, 0.5f, 0.15f) << yaw;
        }
        // Each close-up looks at its part from in front of it, with the part inside the frame.
        const char* parts[4] = {"MainGun", "Turret", "Hull", "Hull"};
        // Pose 0 is the orbit view tested above, so the close-ups start at 1 and pose i goes with
        // parts[i - 1].
        for (int i = 1; i < 5; ++i) {
            pivot.GetTransform().SetPosition(poses[i].pos);
            pivot.GetTransform().SetEulerAngles(poses[i].rot);
            const glm::vec3 part = FindBelow(*tank, parts[i - 1])->GetTransform().Position();
            // The engine view, pose 4, is checked against a point 1.5 up and 3 behind the tank's
            // origin, since the hull's own origin does not mark the engine.
            const glm::vec3 v =
                cam.WorldToViewportPoint(i == 4 ? tank->GetTransform().TransformPoint({0, 1.5f, -3.0f}) : part);
            EXPECT_GT(v.z, 1.0f) << i;
            EXPECT_GT(v.x, 0.0f) << i;
            EXPECT_LT(v.x, 1.0f) << i;
            EXPECT_GT(v.y, 0.0f) << i;
            EXPECT_LT(v.y, 1.0f) << i;
        }
        scene.Destroy(*tank);
        // Finishes the removal before the next model is placed, so the tanks do not pile up on the
        // same spot.
        scene.RunEndOfFrame();
    }
}
