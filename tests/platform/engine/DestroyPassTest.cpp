// Destroys asked for while the scene is already ending objects: from an OnDisable or OnDestroy in the
// end-of-frame pass and in the scene's teardown. Every target must still be ended once and freed.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace mg;

namespace {

using Journal = std::vector<std::string>;

// Journals its ending, runs a hook there, and counts itself in `alive` so a test sees what was freed.
class Ender : public Component {
public:
    Ender(Journal& journal, int& alive, std::string id) : m_Journal(journal), m_Alive(alive), m_Id(std::move(id))
    {
        ++m_Alive;
    }
    ~Ender() override { --m_Alive; }
    void OnDisable() override
    {
        m_Journal.push_back(m_Id + ".OnDisable");
        if (m_OnDisable)
            m_OnDisable();
    }
    void OnDestroy() override
    {
        m_Journal.push_back(m_Id + ".OnDestroy");
        if (m_OnDestroy)
            m_OnDestroy();
    }

    std::function<void()> m_OnDisable, m_OnDestroy;

private:
    Journal& m_Journal;
    int& m_Alive;
    std::string m_Id;
};

long Count(const Journal& j, const std::string& line) { return std::count(j.begin(), j.end(), line); }

// Where `line` first is in the journal; the end when it is missing.
long At(const Journal& j, const std::string& line) { return std::find(j.begin(), j.end(), line) - j.begin(); }

void ExpectEndedOnce(const Journal& j, std::initializer_list<const char*> ids)
{
    for (const char* id : ids) {
        EXPECT_EQ(Count(j, std::string(id) + ".OnDisable"), 1) << id;
        EXPECT_EQ(Count(j, std::string(id) + ".OnDestroy"), 1) << id;
        EXPECT_LT(At(j, std::string(id) + ".OnDisable"), At(j, std::string(id) + ".OnDestroy")) << id;
    }
}

}  // namespace

TEST(SceneDestroyPass, ObjectsAndComponentsDestroyedFromAnOnDestroyAreEndedOnceAndFreed)
{
    Journal j;
    int alive = 0;
    {
        Scene s("Battle");
        // A tank and, beside it, a wreck marker with a child; a label under a canvas that stays.
        GameObject& field = s.CreateObject("Field");
        GameObject& tank = s.CreateObject("Tank", &field.GetTransform());
        GameObject& marker = s.CreateObject("Marker", &field.GetTransform());
        GameObject& markerFill = s.CreateObject("Fill", &marker.GetTransform());
        GameObject& canvas = s.CreateObject("Canvas");
        GameObject& label = s.CreateObject("Label", &canvas.GetTransform());
        GameObject& radar = s.CreateObject("Radar");
        GameObject& hud = s.CreateObject("Hud");

        Ender& t = tank.AddComponent<Ender>(j, alive, "t");
        Ender& m = marker.AddComponent<Ender>(j, alive, "m");
        markerFill.AddComponent<Ender>(j, alive, "f");
        label.AddComponent<Ender>(j, alive, "l");
        Ender& radarPing = radar.AddComponent<Ender>(j, alive, "r");
        Ender& hudCounter = hud.AddComponent<Ender>(j, alive, "h");
        canvas.AddComponent<Ender>(j, alive, "c");
        t.m_OnDestroy = [&] {
            s.Destroy(marker);  // a sibling
            s.Destroy(label);   // unrelated, under an object that stays
            s.Destroy(tank);    // already going: nothing more
            s.Destroy(t);
        };
        m.m_OnDisable = [&] { s.Destroy(hudCounter); };
        // Ended on its own in the component pass, it takes a component of an earlier object with it.
        hudCounter.m_OnDestroy = [&] { s.Destroy(radarPing); };

        Ref<GameObject> tankRef(&tank), markerRef(&marker), fillRef(&markerFill), labelRef(&label);
        Ref<Ender> radarRef(&radarPing), hudRef(&hudCounter);

        s.Destroy(tank);
        s.RunEndOfFrame();

        ExpectEndedOnce(j, {"t", "m", "f", "l", "h", "r"});
        EXPECT_LT(At(j, "f.OnDestroy"), At(j, "m.OnDisable"));  // children first
        EXPECT_EQ(Count(j, "c.OnDisable"), 0);
        EXPECT_FALSE(tankRef);
        EXPECT_FALSE(markerRef);
        EXPECT_FALSE(fillRef);
        EXPECT_FALSE(labelRef);
        EXPECT_FALSE(radarRef);
        EXPECT_FALSE(hudRef);
        EXPECT_EQ(field.GetTransform().ChildCount(), 0);
        EXPECT_EQ(canvas.GetTransform().ChildCount(), 0);  // no dangling child left behind
        EXPECT_EQ(radar.Components().size(), 0u);
        EXPECT_EQ(hud.Components().size(), 0u);
        EXPECT_EQ(s.ObjectCount(), 4u);  // Field, Canvas, Radar, Hud
        EXPECT_EQ(alive, 1);             // the canvas's own
        s.RunEndOfFrame();               // and the next frame's pass has nothing left to do
        EXPECT_EQ(s.ObjectCount(), 4u);
    }
    ExpectEndedOnce(j, {"c"});
    EXPECT_EQ(alive, 0);
}

TEST(SceneDestroyPass, DestroysFromAnOnDestroyAtUnloadEndTheirTargetsOnce)
{
    Journal j;
    int alive = 0;
    Ref<GameObject> lateRef;
    {
        Scene s("Battle");
        // The first object to end makes a new one on its way out, as a per-scene service can be.
        GameObject& early = s.CreateObject("Early");
        Ender& e = early.AddComponent<Ender>(j, alive, "e");
        e.m_OnDisable = [&] {
            GameObject& late = s.CreateObject("Late");
            late.AddComponent<Ender>(j, alive, "late");
            lateRef.Reset(&late);
        };
        GameObject& field = s.CreateObject("Field");
        GameObject& tank = s.CreateObject("Tank", &field.GetTransform());
        GameObject& marker = s.CreateObject("Marker", &field.GetTransform());
        marker.AddComponent<Ender>(j, alive, "m");
        Ender& t = tank.AddComponent<Ender>(j, alive, "t");
        t.m_OnDestroy = [&] {
            s.Destroy(marker);  // a sibling
            if (lateRef)
                s.Destroy(*lateRef);  // unrelated, and new since the unload began
        };
        s.RunEndOfFrame();
    }
    ExpectEndedOnce(j, {"e", "t", "m", "late"});
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(alive, 0);
}

TEST(SceneDestroyPass, AnObjectPlacedUnderADyingParentGoesWithIt)
{
    Journal j;
    int alive = 0;
    Scene s("Battle");
    GameObject& tank = s.CreateObject("Tank");
    GameObject& turret = s.CreateObject("Turret", &tank.GetTransform());
    GameObject& flag = s.CreateObject("Flag");
    flag.AddComponent<Ender>(j, alive, "flag");
    Ref<GameObject> smokeRef, flagRef(&flag);
    Ender& gun = turret.AddComponent<Ender>(j, alive, "gun");
    // Made under the tank while the tank is being ended.
    gun.m_OnDestroy = [&] {
        GameObject& smoke = s.CreateObject("Smoke", &tank.GetTransform());
        smoke.AddComponent<Ender>(j, alive, "smoke");
        smokeRef.Reset(&smoke);
    };

    s.Destroy(tank);
    flag.GetTransform().SetParent(&tank.GetTransform());  // after the destroy, before the frame ends
    s.RunEndOfFrame();

    EXPECT_FALSE(smokeRef);
    EXPECT_FALSE(flagRef);
    EXPECT_EQ(s.ObjectCount(), 0u);
    EXPECT_TRUE(s.Roots().empty());
    ExpectEndedOnce(j, {"gun", "flag", "smoke"});
    EXPECT_EQ(alive, 0);
}

TEST(SceneDestroyPass, AChainLongerThanAPassCarriesOnInTheNextFrame)
{
    Journal j;
    int alive = 0;
    Scene s("Battle");
    // Each link's OnDestroy makes the next link and destroys it at once.
    constexpr int kLinks = 200;
    int made = 0;
    std::function<GameObject&()> link = [&]() -> GameObject& {
        GameObject& o = s.CreateObject("Link");
        Ender& e = o.AddComponent<Ender>(j, alive, "link" + std::to_string(made));
        if (++made < kLinks)
            e.m_OnDestroy = [&] { s.Destroy(link()); };
        return o;
    };
    s.Destroy(link());
    s.RunEndOfFrame();  // returns: a pass does not loop for ever
    EXPECT_GT(made, 1);
    EXPECT_LT(made, kLinks);
    EXPECT_EQ(s.ObjectCount(), 1u);  // the newest link, destroyed and waiting
    EXPECT_EQ(s.Find("Link"), nullptr);
    for (int frame = 0; frame < kLinks && s.ObjectCount() > 0; ++frame)
        s.RunEndOfFrame();
    EXPECT_EQ(made, kLinks);
    EXPECT_EQ(s.ObjectCount(), 0u);
    EXPECT_EQ(alive, 0);
    for (int i = 0; i < kLinks; ++i)
        ExpectEndedOnce(j, {("link" + std::to_string(i)).c_str()});
}
