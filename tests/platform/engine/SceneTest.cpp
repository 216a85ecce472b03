/*
 * Checks the life of objects and components in a Scene: callback order, destruction at the end of
 * the frame, activation, messages, searches, live lists, and the scene's own end. Most tests
 * attach Probes that write "id.Callback" lines to a journal and compare it with the exact list
 * expected, clearing it between steps. The Frame helper runs start, update, late update and end of
 * frame in that order; tests that need to look between two phases call them by hand.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace mg;

namespace {

// Writes every callback it gets into a shared journal.
class Probe : public Component {
public:
    // Keeps a reference to the journal and writes to it even while the scene is being destroyed,
    // so tests declare the journal before the scene.
    Probe(std::vector<std::string>& journal, std::string id) : m_Journal(journal), m_Id(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        // Runs after the note, so whatever the hook causes is journalled behind this probe's own
        // "Update".
        if (m_OnUpdate)
            m_OnUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) { m_Journal.push_back(m_Id + "." + what); }

    std::function<void(Probe&)> m_OnUpdate;

private:
    std::vector<std::string>& m_Journal;
    std::string m_Id;
};

void Frame(Scene& s)
{
    s.RunStart();
    s.RunUpdate();
    s.RunLateUpdate();
    s.RunEndOfFrame();
}

using Journal = std::vector<std::string>;

struct Manager : Component {
    // Shared by all instances and not reset, so the check for exactly 1 holds only while no other
    // Manager has ended in this process.
    static inline int s_Ended = 0;
    void OnDestroy() override { ++s_Ended; }
};

}  // namespace

TEST(Scene, StartRunsBeforeTheFirstUpdateEvenForComponentsAddedMidFrame)
{
    Journal j;
    Scene s("Test");
    Probe& a = s.CreateObject("A").AddComponent<Probe>(j, "a");
    // Both callbacks run inside AddComponent, before it returns; Start waits for the next
    // RunStart.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    bool once = true;
    a.m_OnUpdate = [&](Probe&) {
        // The exchange gives true once, so only the first Update creates "B".
        if (std::exchange(once, false))
            s.CreateObject("B").AddComponent<Probe>(j, "b");
    };
    j.clear();
    Frame(s);
    // "b" wakes in the middle of the update but gets neither Update nor LateUpdate in this frame,
    // because its Start has not run.
    EXPECT_EQ(j, (Journal{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    j.clear();
    Frame(s);
    // The second frame starts "b" before any Update, then runs it in step with "a".
    EXPECT_EQ(j, (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrame)
{
    Journal j;
    Scene s("Test");
    GameObject& parent = s.CreateObject("Parent");
    GameObject& child = s.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Probe>(j, "c");
    Probe& killer = s.CreateObject("Killer").AddComponent<Probe>(j, "k");
    // These turn false once their object is freed, so the test can ask about it without touching a
    // dead reference.
    Ref<GameObject> parentRef(&parent), childRef(&child);
    int updates = 0;
    killer.m_OnUpdate = [&](Probe&) {
        // The first update belongs to the full Frame below; the second is the RunUpdate called by
        // hand, where the destroy is made.
        if (++updates != 2)
            return;
        s.Destroy(parent);
        EXPECT_TRUE(parentRef);  // still there for the rest of the frame
        // A destroyed object and its children drop out of searches at once, although they are
        // freed later.
        EXPECT_EQ(s.Find("Child"), nullptr);
    };
    Frame(s);  // Start
    j.clear();
    s.RunUpdate();
    EXPECT_TRUE(childRef);
    s.RunEndOfFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(parentRef.Get(), nullptr);
    // "c" still had its Update in this frame, and its ending waits for RunEndOfFrame. There is no
    // LateUpdate because the test did not run that phase.
    EXPECT_EQ(j, (Journal{"c.Update", "k.Update", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(s.ObjectCount(), 1u);
}

TEST(Scene, DestroyingAComponentKeepsItsObject)
{
    Journal j;
    Scene s("Test");
    GameObject& o = s.CreateObject("O");
    Probe& p = o.AddComponent<Probe>(j, "p");
    Ref<Probe> ref(&p);
    s.Destroy(p);
    // The component is no longer found as soon as the destroy is asked for, but it stays on the
    // object's list until the end of the frame.
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    s.RunEndOfFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.Components().size(), 0u);
    EXPECT_EQ(s.Find("O"), &o);
}

TEST(Scene, DetachedChildrenLeaveAtOnceSoAListCanBeRefilled)
{
    Scene s("Test");
    GameObject& grid = s.CreateObject("Grid");
    for (int i = 0; i < 3; ++i)
        s.CreateObject("Row", &grid.GetTransform());
    for (Transform* row : grid.GetTransform().Children())
        s.Destroy(row->Owner());
    // The destroys above take effect only at the end of the frame; detaching empties the grid now,
    // so new rows don't mix with the old ones.
    grid.GetTransform().DetachChildren();
    EXPECT_EQ(grid.GetTransform().ChildCount(), 0);
    s.CreateObject("Row", &grid.GetTransform());
    EXPECT_EQ(grid.GetTransform().ChildCount(), 1);
    s.RunEndOfFrame();
    // Freeing the three old rows leaves the new one in place: one child, and two objects in all,
    // the grid and its row.
    EXPECT_EQ(grid.GetTransform().ChildCount(), 1);
    EXPECT_EQ(s.ObjectCount(), 2u);
}

TEST(Scene, ActivationDrivesEnableDisableAndDefersAwake)
{
    Journal j;
    Scene s("Test");
    GameObject& root = s.CreateObject("Root");
    root.SetActive(false);
    GameObject& leaf = s.CreateObject("Leaf", &root.GetTransform());
    leaf.AddComponent<Probe>(j, "l");
    EXPECT_TRUE(j.empty());  // no Awake while inactive
    root.SetActive(true);
    EXPECT_EQ(j, (Journal{"l.Awake", "l.OnEnable"}));
    j.clear();
    root.SetActive(false);
    // Switching back on gives OnEnable again but no second Awake.
    root.SetActive(true);
    // Disables the component alone; its object stays active, and IsActiveAndEnabled needs both.
    leaf.GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(j, (Journal{"l.OnDisable", "l.OnEnable", "l.OnDisable"}));
    EXPECT_FALSE(leaf.GetComponent<Probe>()->IsActiveAndEnabled());
    j.clear();
    Frame(s);
    EXPECT_TRUE(j.empty());  // disabled: no Start, no Update

    // Reparenting under an inactive object deactivates.
    j.clear();
    leaf.GetComponent<Probe>()->SetEnabled(true);
    GameObject& off = s.CreateObject("Off");
    off.SetActive(false);
    leaf.GetTransform().SetParent(&off.GetTransform());
    // The first entry comes from enabling the probe, the second from the move under an inactive
    // parent.
    EXPECT_EQ(j, (Journal{"l.OnEnable", "l.OnDisable"}));
    EXPECT_EQ(s.Find("Leaf"), nullptr);
    // A path search that includes inactive objects still finds the leaf under its new parent.
    EXPECT_EQ(s.FindIncludingInactive("Off/Leaf"), &leaf);
}

TEST(Scene, MessagesReachEveryHandlerOfTheObjectAndNoOther)
{
    struct Hit : Component {
        Hit(std::vector<float>& log)
        {
            // The payload must be exactly a float: any_cast throws std::bad_any_cast for another
            // type, so a sender has to write 12.5f, not 12.5.
            OnMessage("ApplyDamage", [&log](const std::any& a) { log.push_back(std::any_cast<float>(a)); });
        }
    };
    std::vector<float> tank, other;
    Scene s("Test");
    GameObject& t = s.CreateObject("Tank");
    // Two components of the same type on one object each register a handler, so one message is
    // logged twice.
    t.AddComponent<Hit>(tank);
    t.AddComponent<Hit>(tank);
    s.CreateObject("Other").AddComponent<Hit>(other);
    t.SendMessage("ApplyDamage", 12.5f);
    // A message nobody handles is ignored.
    t.SendMessage("Unknown", 1.0f);
    EXPECT_EQ(tank, (std::vector<float>{12.5f, 12.5f}));
    EXPECT_TRUE(other.empty());
    t.SetActive(false);
    // An inactive object receives nothing, so the log stays at two entries.
    t.SendMessage("ApplyDamage", 1.0f);
    EXPECT_EQ(tank.size(), 2u);
}

TEST(Scene, FindsByNamePathTagAndType)
{
    Journal j;
    Scene s("Test");
    GameObject& ui = s.CreateObject("UI Root");
    GameObject& tab = s.CreateObject("m_objBattleStartTab", &ui.GetTransform());
    GameObject& start = s.CreateObject("btn_StartButton", &tab.GetTransform());
    GameObject& other = s.CreateObject("btn_StartButton", &ui.GetTransform());
    other.SetTag("Enemy");
    start.AddComponent<Probe>(j, "p");
    EXPECT_EQ(s.Find("btn_StartButton"), &start);  // hierarchy order: the deeper one comes first
    // A path may begin below the root, but each step has to match: the "missing" child below gives
    // null, not the tab.
    EXPECT_EQ(s.Find("m_objBattleStartTab/btn_StartButton"), &start);
    EXPECT_EQ(s.Find("UI Root/btn_StartButton"), &other);
    EXPECT_EQ(s.Find("m_objBattleStartTab/missing"), nullptr);
    EXPECT_EQ(s.FindWithTag("Enemy"), &other);
    EXPECT_EQ(s.FindGameObjectsWithTag("Enemy").size(), 1u);
    EXPECT_EQ(s.FindObjectOfType<Probe>(), start.GetComponent<Probe>());
    EXPECT_EQ(ui.GetComponentInChildren<Probe>(), start.GetComponent<Probe>());
    EXPECT_EQ(start.Path(), "UI Root/m_objBattleStartTab/btn_StartButton");
    tab.SetActive(false);
    // The probe's own object was not switched off, but its parent was, which hides it unless
    // inactive objects are asked for.
    EXPECT_EQ(s.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<Probe>(true), nullptr);
}

TEST(Scene, LiveListsAndTheTagIndexFollowEnablingAndDestroying)
{
    // What systems read each frame instead of searching the scene: always the live components in
    // creation order, and the tagged objects that are still there.
    Journal j;
    Scene s("Test");
    GameObject& a = s.CreateObject("a");
    GameObject& b = s.CreateObject("b");
    GameObject& c = s.CreateObject("c", &a.GetTransform());
    Probe& pa = a.AddComponent<Probe>(j, "a");
    Probe& pb = b.AddComponent<Probe>(j, "b");
    Probe& pc = c.AddComponent<Probe>(j, "c");
    b.SetTag("Enemy");
    c.SetTag("Enemy");
    using Live = std::vector<Probe*>;
    EXPECT_EQ(s.Live<Probe>(), (Live{&pa, &pb, &pc}));

    pb.SetEnabled(false);
    a.SetActive(false);  // takes its child along
    EXPECT_EQ(s.Live<Probe>(), Live{});
    EXPECT_EQ(s.FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{&b}) << "c is hidden with a";
    a.SetActive(true);
    pb.SetEnabled(true);
    // "pb" was enabled last and still returns to its place between the others, so the list is not
    // in order of enabling.
    EXPECT_EQ(s.Live<Probe>(), (Live{&pa, &pb, &pc})) << "back in creation order";
    EXPECT_EQ(s.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&b, &c}));

    // Changing the tag moves the object from one tag's results to the other's at once.
    c.SetTag("Friend");
    EXPECT_EQ(s.FindWithTag("Friend"), &c);
    EXPECT_EQ(s.FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{&b});
    s.Destroy(b);
    // Only the component goes, not object "a", so its child "c" and the probe there stay live.
    s.Destroy(pa);
    s.RunEndOfFrame();
    EXPECT_EQ(s.Live<Probe>(), Live{&pc});
    EXPECT_EQ(s.FindWithTag("Enemy"), nullptr);
    Probe& late = s.CreateObject("d").AddComponent<Probe>(j, "d");
    EXPECT_EQ(s.Live<Probe>(), (Live{&pc, &late}));
}

TEST(Scene, EndingASceneEndsEveryObjectAndItsSingletons)
{
    Journal j;
    // Declared outside the block so that it can be read after the scene is gone.
    Ref<Manager> first;
    {
        Scene s("Lobby");
        s.CreateObject("Player").AddComponent<Probe>(j, "p");
        first.Reset(&s.Singleton<Manager>("SoundManager"));
        // Asking again under the same name gives the same component and adds no object: the count
        // below is the player and the manager.
        EXPECT_EQ(&s.Singleton<Manager>("SoundManager"), first.Get());
        EXPECT_EQ(s.ObjectCount(), 2u);
    }
    EXPECT_FALSE(first);
    EXPECT_EQ(Manager::s_Ended, 1);
    // No frame ran, so there is no Start, but a component that was awake is still disabled and
    // destroyed.
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
    Scene next("Loading");
    Manager& again = next.Singleton<Manager>("SoundManager");
    // The new scene builds its own manager, on an object that carries the name asked for.
    EXPECT_EQ(again.Owner().Name(), "SoundManager");
}
