/*
 * Checks that a scene's pool builds objects from a template, hands them out, and takes them back
 * reset for another use. Every test works on the "Shell" template, whose root and "Trail" child
 * each carry a Probe, so one shell moves the shared counts by two. The pool belongs to the scene:
 * tests reach it through Pool(), and it ends when the scene is reset. Objects destroyed by the
 * scene, and the scene's own end, are covered along with plain taking and returning.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace mg;

namespace {

// Counts its callbacks and notes where its object stood when it was switched on.
struct Counts {
    int awakes = 0, enables = 0, disables = 0, destroys = 0;
    // World positions in the order of the OnEnable calls, the root's before its child's.
    std::vector<glm::vec3> enabledAt;
};

class Probe : public Component {
public:
    explicit Probe(Counts& counts) : m_Counts(counts) {}
    void Awake() override { ++m_Counts.awakes; }
    void OnEnable() override
    {
        ++m_Counts.enables;
        m_Counts.enabledAt.push_back(GetTransform().Position());
    }
    void OnDisable() override { ++m_Counts.disables; }
    void OnDestroy() override
    {
        ++m_Counts.destroys;
        // Tries to hand the object back while it is being ended; the result is ignored, since the
        // test looks only at the counts afterwards.
        if (returnOnDestroy)
            GetScene().Pool().Return(Owner());
    }
    bool returnOnDestroy = false;

private:
    Counts& m_Counts;
};

// "Trail" has an offset and "Spare" starts inactive, so a reset has a child pose and both active
// states to restore.
constexpr const char* kShell = R"({
  "name": "Shell", "tag": "Projectile", "layer": 3, "scale": [2, 2, 2],
  "components": [ { "type": "Probe" } ],
  "children": [ { "name": "Trail", "position": [0, 0, -1], "components": [ { "type": "Probe" } ] },
                { "name": "Spare", "active": false } ]
})";

// The probes hold a reference to `counts`, so the scene that owns them has to end first. The
// destructor resets it while the other members are alive; after a test that already did so, the
// reset does nothing.
struct ObjectPoolTest : ::testing::Test {
    Counts counts;
    Registry registry;
    ScopedRegistry scope{registry};
    ComponentTypes types;
    Resources resources;
    Templates templates{resources};
    std::unique_ptr<ObjectTemplate> shell;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Pool");

    ObjectPoolTest()
    {
        types.Register("Probe", [this] { return std::make_unique<Probe>(counts); });
        registry.Set(&types);
        registry.Set(&templates);
        std::string error;
        shell = ObjectTemplate::Parse(kShell, "Shell", error);
        EXPECT_TRUE(shell) << error;
    }
    ~ObjectPoolTest() override { scene.reset(); }

    ObjectPool& Pool() { return scene->Pool(); }
    GameObject* Take(const glm::vec3& at = glm::vec3(0), Transform* parent = nullptr)
    {
        // glm's quaternion constructor takes w first, so this is the identity rotation.
        return Pool().Take(*shell, at, glm::quat(1, 0, 0, 0), parent);
    }
};

}  // namespace

TEST_F(ObjectPoolTest, PrewarmedObjectsWakeOnlyWhenTakenAndAreUsedAgainAfterReturn)
{
    EXPECT_EQ(Pool().Prewarm(*shell, 3), 3);
    EXPECT_EQ(Pool().BuiltCount(*shell), 3);
    EXPECT_EQ(counts.awakes, 0) << "free objects wait switched off";
    // Find passes over inactive objects, which keeps waiting shells out of name searches.
    EXPECT_EQ(scene->Find("Shell"), nullptr);

    GameObject* a = Take({4, 5, 6});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(counts.awakes, 2);  // root and trail
    ASSERT_EQ(counts.enabledAt.size(), 2u);
    // The pose is set before the object is switched on. Had it been the other way round, OnEnable
    // would record the place where the shell had been waiting.
    EXPECT_EQ(counts.enabledAt[0], glm::vec3(4, 5, 6)) << "OnEnable already sees the pose asked for";
    EXPECT_EQ(a->GetTransform().LossyScale(), glm::vec3(2)) << "the template's scale survives the move";
    EXPECT_EQ(scene->Find("Shell"), a);
    // Three built, one taken, two free.
    EXPECT_EQ(Pool().FreeCount(*shell), 2);
    EXPECT_EQ(Pool().TakenCount(*shell), 1);

    EXPECT_TRUE(Pool().Return(*a));
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_EQ(counts.disables, 2);
    EXPECT_EQ(scene->Find("Shell"), nullptr);

    // The same objects come back; nothing more is built until all three are out.
    GameObject* b = Take();
    // Two other shells are free as well, yet the one just returned is handed out.
    EXPECT_EQ(b, a);
    EXPECT_EQ(counts.awakes, 2) << "Awake once per object's life";
    // Two probes switched on twice; Awake stays at 2 because the objects are the same.
    EXPECT_EQ(counts.enables, 4);
    Take();
    Take();
    EXPECT_EQ(Pool().BuiltCount(*shell), 3);
    // `b` and the two takes above hold all three shells, so this one has to be built.
    Take();
    EXPECT_EQ(Pool().BuiltCount(*shell), 4);
    EXPECT_EQ(Pool().FreeCount(*shell), 0);
    // With none free, asking for two builds two: 4 + 2 = 6.
    EXPECT_EQ(Pool().Prewarm(*shell, 2), 2);
    EXPECT_EQ(Pool().BuiltCount(*shell), 6);
}

TEST_F(ObjectPoolTest, AReturnedObjectIsResetToTheTemplate)
{
    GameObject& parent = scene->CreateObject("Tank");
    parent.GetTransform().SetPosition({10, 0, 0});
    // The position is in world space even with a parent: the tank stands at x = 10, so the shell's
    // local x becomes 2, not 12.
    GameObject* a = Take({12, 1, 0}, &parent.GetTransform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(12, 1, 0));

    // A use changes everything it can reach.
    GameObject& trail = a->GetTransform().Find("Trail")->Owner();
    // The transform's Find reaches an inactive child, unlike the scene's Find.
    GameObject& spare = a->GetTransform().Find("Spare")->Owner();
    a->SetName("Spent");
    a->SetTag("Enemy");
    a->SetLayer(9);
    a->GetTransform().SetLocalScale({5, 5, 5});
    trail.GetTransform().SetLocalPosition({3, 3, 3});
    trail.SetActive(false);
    spare.SetActive(true);
    a->GetComponent<Probe>()->SetEnabled(false);

    // The reset happens on return, not at the next take, so the checks below can read it at once.
    // The children are kept and restored, which is why `trail` and `spare` stay usable.
    ASSERT_TRUE(Pool().Return(*a));
    EXPECT_EQ(a->Name(), "Shell");
    EXPECT_EQ(a->Tag(), "Projectile");
    EXPECT_EQ(a->Layer(), 3);
    EXPECT_TRUE(scene->Tagged("Enemy").empty()) << "the tag index follows the reset";
    EXPECT_TRUE(trail.ActiveSelf());
    EXPECT_FALSE(spare.ActiveSelf());
    EXPECT_EQ(trail.GetTransform().LocalPosition(), glm::vec3(0, 0, -1));
    EXPECT_TRUE(a->GetComponent<Probe>()->Enabled());

    GameObject* again = Take({0, 0, 7});
    ASSERT_EQ(again, a);
    // The parent of the earlier use is not carried over.
    EXPECT_EQ(again->GetTransform().Parent(), nullptr);
    EXPECT_EQ(again->GetTransform().Position(), glm::vec3(0, 0, 7));
    EXPECT_EQ(again->GetTransform().LossyScale(), glm::vec3(2));
    EXPECT_TRUE(trail.ActiveInHierarchy());
    EXPECT_FALSE(spare.ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, ReturnRefusesWhatItDidNotHandOutAndSurvivesDestroyedObjects)
{
    // It shares the template's name but did not come from the pool, so a name is not enough to be
    // accepted.
    GameObject& stranger = scene->CreateObject("Shell");
    EXPECT_FALSE(Pool().Return(stranger));
    EXPECT_TRUE(stranger.ActiveSelf());

    GameObject* a = Take();
    GameObject* b = Take();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(Pool().Return(*a));
    EXPECT_FALSE(Pool().Return(*a)) << "a second return does nothing";

    // One destroyed while free, one while taken: both leave the pool, and the pool keeps working.
    scene->Destroy(*a);
    scene->Destroy(*b);
    // Destruction is only asked for and `b` still exists until the end of the frame, but the pool
    // already refuses it.
    EXPECT_FALSE(Pool().Return(*b));
    scene->RunEndOfFrame();
    // The count is of objects still alive, not of all ever built, so both losses bring it to 0.
    EXPECT_EQ(Pool().BuiltCount(*shell), 0);
    EXPECT_EQ(Pool().FreeCount(*shell), 0);
    GameObject* c = Take();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Pool().BuiltCount(*shell), 1);
    EXPECT_TRUE(Pool().Return(*c));
}

TEST_F(ObjectPoolTest, TheScenesEndEndsFreeAndTakenObjects)
{
    Pool().Prewarm(*shell, 3);
    GameObject* taken = Take();
    ASSERT_NE(taken, nullptr);
    taken->GetComponent<Probe>()->returnOnDestroy = true;  // a return while the scene ends
    Take();
    // Two shells were taken, with two probes each, so four wake and four are destroyed. The return
    // made during the teardown must not add or drop a callback.
    scene.reset();
    // Only the taken objects ever woke; the one still free never did, so it has no OnDestroy.
    EXPECT_EQ(counts.awakes, 4);
    EXPECT_EQ(counts.destroys, 4);
}

TEST_F(ObjectPoolTest, ClearDestroysTheFreeAndLetsTheTakenGo)
{
    Pool().Prewarm(*shell, 2);
    GameObject* taken = Take();
    ASSERT_NE(taken, nullptr);
    Pool().Clear();
    scene->RunEndOfFrame();
    // After Clear the pool no longer knows the taken shell, so it can't come back, and the built
    // count falls to 0 though the shell lives on.
    EXPECT_FALSE(Pool().Return(*taken));
    EXPECT_TRUE(taken->ActiveInHierarchy()) << "a taken object stays in the scene as a plain object";
    EXPECT_EQ(Pool().BuiltCount(*shell), 0);
}

TEST_F(ObjectPoolTest, TakeByPathBuildsNothingForAMissingTemplate)
{
    // A path that yields no template gives null, and the prewarm reports 0 built.
    EXPECT_EQ(Pool().Take("Weapons/NoSuchShell", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(Pool().Prewarm("Weapons/NoSuchShell", 4), 0);
}
