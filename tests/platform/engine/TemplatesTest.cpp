/*
 * Builds object trees from JSON templates written to a temporary folder and checks the resulting
 * scene, the component lifecycle and the handling of bad data. The fixture puts the template
 * loader, the component types and the application in a scoped registry, where instantiating can
 * reach them. A test writes its files first, then instantiates by path without the extension.
 * Error log lines are collected, so a test can demand none or look for a certain message. Bad data
 * must also stop the application, while a template that does not exist must not.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace mg;

namespace {

class Label : public Component {
public:
    // Takes its values from the component's JSON entry. A missing size becomes 20, while one of
    // the wrong type is a data error, as the malformed cases show with "big".
    void Configure(const Properties& p) override
    {
        m_Text = p.String("text");
        m_Size = p.Int("size", 20);
    }
    void Awake() override { m_AwakeSawSibling = Owner().GetTransform().Parent() != nullptr || true; }
    std::string m_Text;
    int m_Size = 0;
    bool m_AwakeSawSibling = false;
};

// Counts its lifecycle calls.
class Lifecycle : public Component {
public:
    // Awake and OnEnable are counted apart because a disabled component on an active object gets
    // the first without the second.
    void Awake() override { ++m_Awakes; }
    void OnEnable() override { ++m_Enables; }
    int m_Awakes = 0;
    int m_Enables = 0;
};

// Counts the children that exist when Awake runs: the whole tree must be built first.
class ChildCounter : public Component {
public:
    void Awake() override { m_ChildrenAtAwake = GetTransform().ChildCount(); }
    // Starts at -1 so that an Awake that never ran differs from one that found no children.
    int m_ChildrenAtAwake = -1;
};

struct Fixture : ::testing::Test {
    // The test's name is part of the folder name, so different tests do not share files.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("mg-templates-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The order of these members matters: templates keeps to resources and app to the three
    // services above it, so they are built after them. On destruction scope goes before registry,
    // and sink before the errors list its callback fills.
    Resources resources{{root}};
    Templates templates{resources};
    ComponentTypes types;
    Time time;
    Clock clock;
    SceneManager scenes;
    Application app{time, clock, scenes};
    Registry registry;
    std::unique_ptr<ScopedRegistry> scope;
    std::vector<std::string> errors;
    std::unique_ptr<ScopedLogSink> sink;

    void SetUp() override
    {
        // Write opens a plain ofstream, which does not create missing folders, so UI must exist
        // first.
        std::filesystem::create_directories(root / "UI");
        types.Register<Label>("Label");
        types.Register<ChildCounter>("ChildCounter");
        types.Register<Lifecycle>("Lifecycle");
        registry.Set(&templates);
        registry.Set(&types);
        registry.Set(&app);
        scope = std::make_unique<ScopedRegistry>(registry);
        sink = std::make_unique<ScopedLogSink>([this](LogLevel l, std::string_view line) {
            if (l == LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};

}  // namespace

TEST_F(Fixture, BuildsTreesWithComponentsAndNestedTemplates)
{
    Write("UI/Row.json", R"({"name": "Row", "components": [{"type": "Label", "text": "row", "size": 14}],
                             "children": [{"name": "lbName", "components": [{"type": "Label", "text": "한국어"}]}]})");
    // Each nested entry names the Row template and overrides its name, position or active state;
    // the components and children still come from Row.json.
    Write("UI/Panel.json", R"({"name": "Panel", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "ChildCounter"}],
        "children": [
            {"template": "UI/Row", "name": "Row_0", "position": [0, -40, 0]},
            {"template": "UI/Row", "name": "Row_1", "active": false}
        ]})");
    Scene s("T");
    GameObject* panel = s.Instantiate("UI/Panel");
    ASSERT_NE(panel, nullptr);
    // The message after << is evaluated only when the check fails, so errors.front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Both rows count, the inactive one too, and both must be attached before the parent's Awake
    // runs.
    EXPECT_EQ(panel->GetComponent<ChildCounter>()->m_ChildrenAtAwake, 2);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalEulerAngles().y, 90);
    GameObject* row0 = s.Find("Panel/Row_0");
    ASSERT_NE(row0, nullptr);
    EXPECT_EQ(row0->GetComponent<Label>()->m_Size, 14);
    // A path may start below the root: Row_0 is a child of Panel.
    EXPECT_EQ(s.Find("Row_0/lbName")->GetComponent<Label>()->m_Text, "한국어");
    EXPECT_FLOAT_EQ(row0->GetTransform().LocalPosition().y, -40);
    EXPECT_EQ(s.Find("Panel/Row_1"), nullptr);
    EXPECT_NE(s.FindIncludingInactive("Panel/Row_1"), nullptr);
    EXPECT_FALSE(app.Stopping());
}

// "enabled": false leaves a component attached but off, and an object (root, child or nested template)
// inactive; either can be switched on later.
TEST_F(Fixture, EnabledFalseSwitchesComponentsAndObjectsOff)
{
    Write("UI/Part.json", R"({"name": "Part", "components": [{"type": "Lifecycle"}]})");
    Write("UI/Rig.json", R"({"name": "Rig",
        "components": [{"type": "Lifecycle", "enabled": false}, {"type": "Lifecycle", "enabled": true},
                       {"type": "Label", "enabled": false, "text": "off"}],
        "children": [
            {"name": "Child", "enabled": false, "components": [{"type": "Lifecycle"}]},
            {"template": "UI/Part", "name": "Nested", "enabled": false}
        ]})");
    Write("UI/Hidden.json", R"({"name": "Hidden", "enabled": false})");
    Scene s("T");
    GameObject* rig = s.Instantiate("UI/Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Components come back in the order of the JSON list, so parts[0] is the disabled one and
    // parts[1] the enabled one.
    const std::vector<Lifecycle*> parts = rig->GetComponents<Lifecycle>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_FALSE(parts[0]->Enabled());
    // Being disabled holds back OnEnable but not Awake, since the object itself is active.
    EXPECT_EQ(parts[0]->m_Awakes, 1);
    EXPECT_EQ(parts[0]->m_Enables, 0);
    EXPECT_TRUE(parts[1]->IsActiveAndEnabled());
    EXPECT_FALSE(rig->GetComponent<Label>()->Enabled());
    // A disabled component is still configured, so it is ready when switched on.
    EXPECT_EQ(rig->GetComponent<Label>()->m_Text, "off");
    parts[0]->SetEnabled(true);
    EXPECT_EQ(parts[0]->m_Enables, 1);

    for (const char* name : {"Rig/Child", "Rig/Nested"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(s.Find(name), nullptr);
        GameObject* off = s.FindIncludingInactive(name);
        ASSERT_NE(off, nullptr);
        // On an inactive object even Awake waits; SetActive(true) below then leads to one
        // OnEnable.
        EXPECT_EQ(off->GetComponent<Lifecycle>()->m_Awakes, 0);
        off->SetActive(true);
        EXPECT_EQ(off->GetComponent<Lifecycle>()->m_Enables, 1);
    }
    GameObject* hidden = s.Instantiate("UI/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(Fixture, MalformedFilesAreDataErrorsThatStopTheProgram)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"name\": \"A\",\n\"children\": [\n}", ":4:"},  // syntax: line number
        {R"({"name": "A", "colour": 1})", "unknown key 'colour'"},
        {R"({"name": "A", "position": [1, 2]})", "'position' must be [x, y, z]"},
        {R"({"name": "A", "position": [1e999, 0, 0]})", "number overflow"},
        {R"({"name": "A", "components": [{"text": "x"}]})", "\"type\""},
        {R"({"name": "A", "children": [{"name": "B", "active": "yes"}]})", "object 'A/B'"},
        {R"({"name": "A", "enabled": 0})", "'enabled' must be true or false"},
        {R"({"name": "A", "components": [{"type": "Label", "enabled": "no"}]})",
         "Label: 'enabled' must be true or false"},
        {R"({"name": "A", "components": [{"type": "Lable"}]})", "unknown component type 'Lable'"},
        {R"({"name": "A", "components": [{"type": "Label", "size": "big"}]})", "'size' must be a whole number"},
    };
    for (auto [text, expected] : cases) {
        Fixture::TearDown();
        std::filesystem::create_directories(root / "UI");
        // A new loader for each case keeps a result for an earlier UI/Bad from answering for the
        // new text.
        Templates fresh(resources);
        registry.Set(&fresh);
        errors.clear();
        Write("UI/Bad.json", text);
        Scene s("T");
        s.Instantiate("UI/Bad");
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_NE(errors.front().find(expected), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find("Bad.json"), std::string::npos) << errors.front();
        EXPECT_TRUE(app.Stopping());
        EXPECT_EQ(app.ExitCode(), 2);
    }
}

TEST_F(Fixture, MissingTemplateIsNullWithoutStopping)
{
    Scene s("T");
    EXPECT_EQ(s.Instantiate("UI/Nowhere"), nullptr);
    // A path that climbs out of the resource root is treated like a missing template.
    EXPECT_EQ(s.Instantiate("../etc/passwd"), nullptr);
    EXPECT_FALSE(app.Stopping());
}

TEST_F(Fixture, LayoutsHoldSeveralRoots)
{
    Write("UI/Layout.json",
          R"({"objects": [{"name": "UI Root"}, {"name": "TankFocus_Cube", "children": [{"name": "Camera"}]}]})");
    Scene s("T");
    const ObjectTemplate* layout = templates.Load("UI/Layout");
    ASSERT_NE(layout, nullptr);
    // A file with an "objects" list is built through the template itself, which returns one entry
    // for each root; the null parent puts them at the top of the scene.
    EXPECT_EQ(layout->Build(s, nullptr).size(), 2u);
    EXPECT_NE(s.Find("TankFocus_Cube/Camera"), nullptr);
}
