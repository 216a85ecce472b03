/*
 * Exercises the widgets of the "Panel" layout mainly through text commands, the same ones scripts
 * use, and through touches, keys and text injected into Input. A command returns false when it is
 * refused or its expectation fails, and Error then holds the reason, which is why most checks
 * print it. The fixture records the names of clicked buttons in one list, so tests can tell which
 * handlers ran and in what order. Injected input takes effect in the next RunFrame, so injecting
 * and running a frame go together.
 */
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetDump.h"
#include "tests/platform/ui/UiWorld.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace mg;

namespace {

// 50 ms of a quiet tone as a 16-bit mono WAV.
std::string ClickWav()
{
    // 400 samples at 8000 a second last 0.05 s.
    const int rate = 8000, samples = 400;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // The sign flips every 8 samples, so a full wave takes 16 and the tone is a 500 Hz square
        // wave. 3000 out of 32767 keeps it quiet.
        const int16_t v = int16_t((i / 8 % 2) ? 3000 : -3000);
        data.append(reinterpret_cast<const char*>(&v), 2);
    }
    // Copies the bytes as they lie in memory, which matches WAV's little-endian numbers on a
    // little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 800 bytes of samples gives 836. One 2-byte channel makes
    // 16000 bytes a second.
    return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

// Sets a label's text once some seconds have passed (something a script waits for).
struct LateText : Component {
    // Seconds of game time, added up from the frame deltas, so it passes only while frames run.
    float after = 0.5f;
    std::string text;
    float t = 0;
    void Update() override
    {
        t += Registry::Current().Get<Time>().DeltaTime();
        // An empty text means nothing is pending. Clearing it after use makes the change happen
        // once, while t goes on counting.
        if (t >= after && !text.empty()) {
            Owner().GetComponent<Label>()->SetText(text);
            text.clear();
        }
    }
};

// Loads "Panel" with an extra resource folder holding a click sound, hooks three buttons up to
// m_Clicked and runs one frame so that the scene has started before a test begins.
class Panel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sound is on disk before the world is built with this folder as a resource root.
        std::filesystem::create_directories(m_Temp.Path() / "Sound");
        mgtest::WriteFile(m_Temp / "Sound/click.wav", ClickWav());
        m_World = std::make_unique<uitest::UiWorld>(m_Temp.Path());
        m_Scene = &m_World->Load("Panel");
        for (const char* name : {"btn_Cannon", "btn_Gun", "btn_Locked"}) {
            Button* b = Bind<Button>(*m_Scene, name);
            ASSERT_NE(b, nullptr);
            b->AddOnClick([this](GameObject& pressed) { m_Clicked.push_back(pressed.Name()); });
        }
        m_World->app.RunFrame();  // the scene starts
    }
    bool Do(std::string_view line) { return m_World->Do(line); }
    std::string Error() const { return m_World->Error(); }
    uitest::UiWorld& W() { return *m_World; }

    // Declared before the world, so it is destroyed after it and the folder outlasts the services
    // that read from it.
    mgtest::TempDir m_Temp;
    std::unique_ptr<uitest::UiWorld> m_World;
    // Not owned: it belongs to the world's scene manager and is valid while "Panel" stays loaded.
    Scene* m_Scene = nullptr;
    std::vector<std::string> m_Clicked;
};

}  // namespace

TEST_F(Panel, PressHandsThePressedControlToItsHandler)
{
    int presses = 0, releases = 0;
    Button* cannon = Bind<Button>(*m_Scene, "btn_Cannon");
    cannon->AddOnPress([&](GameObject&) { ++presses; });
    cannon->AddOnRelease([&](GameObject&) { ++releases; });
    // One press command goes through the whole sequence of press, release and click, hence one
    // count of each below.
    ASSERT_TRUE(Do("press btn_Cannon")) << Error();
    ASSERT_TRUE(Do("press Buttons/btn_Gun")) << Error();
    EXPECT_EQ(m_Clicked, (std::vector<std::string>{"btn_Cannon", "btn_Gun"}));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);

    // Hold stops after the press half. The click comes with the release, and a second release is
    // refused because nothing is held any more.
    ASSERT_TRUE(Do("hold btn_Cannon")) << Error();
    EXPECT_TRUE(cannon->IsHeld());
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(m_Clicked.size(), 2u) << "a hold is not a click yet";
    ASSERT_TRUE(Do("release btn_Cannon")) << Error();
    EXPECT_FALSE(cannon->IsHeld());
    EXPECT_EQ(m_Clicked.back(), "btn_Cannon");
    EXPECT_FALSE(Do("release btn_Cannon"));
}

TEST_F(Panel, RefusalsSayWhatWasFound)
{
    // The open popup lies over the name field, which is what makes the "type" case fail as
    // covered.
    W().Object("m_objPopup").SetActive(true);
    struct Case {
        const char* line;
        const char* found;
    };
    // The fragments pin down the reason, not just the refusal. "1,500" against "1,500 gold" shows
    // that expect-text wants the whole text, not a beginning of it.
    const Case cases[] = {
        {"press btn_Locked", "'btn_Locked' is disabled"},
        {"press btn_Missing", "no object 'btn_Missing'"},
        {"press m_lbGold", "is not a button or toggle"},
        {"press btn_Cannon extra", "wrong number of arguments"},
        {"type ib_Name Kim", "'ib_Name' is covered by 'UI Root/m_objPopup'"},
        {"slider btn_Cannon 0.5", "is not a slider"},
        {"slider m_sldSensitiveOption lots", "'lots' is not a number"},
        {"expect-text m_lbGold 1,500", "text is '1,500 gold'"},
        {"expect-text TopLeft x", "has no text"},
        {"expect-enabled btn_Locked", "'btn_Locked' is disabled"},
        {"expect-disabled btn_Gun", "'btn_Gun' is enabled"},
        {"expect-visible tab_Wave/mark", "is hidden"},
        {"expect-hidden btn_Cannon", "is shown"},
        {"expect-hidden btn_Nothing", "no object 'btn_Nothing'"},
        {"expect-sprite btn_Cannon ui_other", "sprite is 'ui_button'"},
        {"until-visible btn_Nothing 0.2", "no object 'btn_Nothing' after 0.2 s"},
        {"until-hidden btn_Cannon 0.2", "still shown after 0.2 s"},
        {"screenshot shot.png", "this run has none"},
        {"drag btn_Cannon 0 10", "is not a touch area or scroll view"},
        {"key Space sideways", "neither down nor up"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Do(c.line)) << c.line;
        EXPECT_NE(Error().find(c.found), std::string::npos) << c.line << " -> " << Error();
    }
    EXPECT_TRUE(m_Clicked.empty()) << "a refused press reaches no handler";
    ASSERT_TRUE(Do("press btn_PopupOk")) << Error();  // the popup's own button is on top
}

TEST_F(Panel, LabelsReportTheirTextWithoutColourTags)
{
    ASSERT_TRUE(Do("expect-text m_lbGold 1,500 gold")) << Error();
    ASSERT_TRUE(Do("expect-text btn_Cannon Cannon")) << Error() << " (a button reads its caption)";
    Label* gold = Bind<Label>(*m_Scene, "m_lbGold");
    // Text keeps the tags as written, while the commands and PlainText see the text without them.
    EXPECT_EQ(gold->Text(), "[ffcc00]1,500[-] gold");
    LateText& late = W().Object("m_lbGold").AddComponent<LateText>();
    late.text = "[ffffff]3  >>  [00ff00]4";
    // The command has to keep running frames, since LateText changes the label only after half a
    // second of them.
    ASSERT_TRUE(Do("until-text m_lbGold 3  >>  4")) << Error();
    // Shows that the command really waited. There is no upper bound because t counts on after the
    // text is set.
    EXPECT_GE(late.t, 0.5f);
    EXPECT_EQ(gold->PlainText(), "3  >>  4");
}

TEST_F(Panel, SliderValueReachesCode)
{
    Slider* slider = Bind<Slider>(*m_Scene, "m_sldSensitiveOption");
    std::vector<float> seen;
    slider->AddOnChange([&](GameObject& o) { seen.push_back(o.GetComponent<Slider>()->Value()); });
    ASSERT_TRUE(Do("slider m_sldSensitiveOption 0.505")) << Error();
    EXPECT_FLOAT_EQ(slider->Value(), 0.505f);
    // 0.505 * 100 is about 50.5, and the cast drops the fraction to give 50.
    EXPECT_EQ(int(slider->Value() * 100.0f), 50);
    ASSERT_TRUE(Do("slider m_sldSensitiveOption 7")) << Error();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "clamped";
    // Exactly two notifications, the second carrying the clamped 1 and not the 7 that was asked
    // for.
    EXPECT_EQ(seen, (std::vector<float>{0.505f, 1.0f}));

    // A finger dragged along it sets the value it is over.
    const CanvasRect r = slider->Rect();
    W().input.InjectTouchBegan(5, {r.x + r.width * 0.25f, r.y + r.height * 0.5f});
    W().app.RunFrame();
    EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
    // 400 below the slider's top is well off the track, yet x still counts because the finger went
    // down on the slider.
    W().input.InjectTouchMoved(5, {r.x + r.width * 0.75f, r.y + 400});
    W().input.InjectTouchEnded(5, {r.x + r.width * 0.75f, r.y + 400});
    W().app.RunFrame();
    W().app.RunFrame();
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f) << "it keeps the finger off its track";
}

TEST_F(Panel, ListGridReportsRowsByIndexAndScrollsRowsIntoView)
{
    GameObject& grid = W().Object("m_objTankList/Grid");
    for (int i = 0; i < 12; ++i) {
        GameObject* row = AddListRow(grid, "UI/Row", "Row_" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        // The tag is there so that the "Tank 3" lookups below also prove that row labels are read
        // without it.
        BindChild<Label>(*row, "lb_Name")->SetText("[ffffff]Tank " + std::to_string(i));
        row->GetComponent<Button>()->AddOnClick([this](GameObject& pressed) { m_Clicked.push_back(pressed.Name()); });
    }
    // A row can be reached by its index under a full path, by the index alone, or by its name.
    ASSERT_TRUE(Do("expect-text m_objTankList/Grid/#3/lb_Name Tank 3")) << Error();
    ASSERT_TRUE(Do("expect-text #11/lb_Name Tank 11")) << Error();
    ASSERT_TRUE(Do("expect-text Row_7/lb_Name Tank 7")) << Error();
    // Indices start at 0, so with twelve rows #12 is one past the last.
    EXPECT_FALSE(Do("expect-text Grid/#12/lb_Name Tank 12"));

    auto* list = Bind<ScrollView>(*m_Scene, "m_objTankList");
    ASSERT_FLOAT_EQ(list->Offset().y, 0);
    ASSERT_TRUE(Do("press Grid/#9")) << Error();
    EXPECT_EQ(m_Clicked, (std::vector<std::string>{"Row_9"}));
    // Rows are 50 apart and 46 high, so row 9 ends at 450 + 46 = 496. With 200 visible, the offset
    // is 296.
    EXPECT_FLOAT_EQ(list->Offset().y, 9 * 50 + 46 - 200) << "scrolled just far enough to show row 9";

    // A finger dragging the list scrolls it, even when it went down on a row; the row is not clicked.
    list->ResetToStart();
    // Dragging up by 120 moves the content with the finger, so the offset grows by 120.
    ASSERT_TRUE(Do("drag m_objTankList 0 -120")) << Error();
    EXPECT_FLOAT_EQ(list->Offset().y, 120);
    EXPECT_EQ(m_Clicked.size(), 1u);
    // The wheel adds to the offset the drag left: 120 + 60 = 180.
    W().input.InjectWheel({list->Rect().x + 10, list->Rect().y + 10}, -1);
    W().app.RunFrame();
    EXPECT_FLOAT_EQ(list->Offset().y, 180) << "one wheel notch down";

    // Emptied and refilled in one frame: "#0" is the new first row at once.
    ClearListRows(grid);
    AddListRow(grid, "UI/Row", "Fresh");
    ASSERT_TRUE(Do("expect-visible Grid/#0")) << Error();
    EXPECT_EQ(W().Object("Grid/#0").Name(), "Fresh");
}

TEST_F(Panel, TogglesInAGroupActLikeTabs)
{
    Toggle* campaign = Bind<Toggle>(*m_Scene, "tab_Campaign");
    Toggle* wave = Bind<Toggle>(*m_Scene, "tab_Wave");
    std::vector<std::string> changes;
    // Both handlers append to the same list, which keeps the order of changes across the two tabs.
    for (Toggle* t : {campaign, wave})
        t->AddOnChange([&](GameObject& o) { changes.push_back(o.Name()); });
    ASSERT_TRUE(Do("expect-visible tab_Campaign/mark")) << Error();
    ASSERT_TRUE(Do("expect-hidden tab_Wave/mark")) << Error();
    ASSERT_TRUE(Do("press tab_Wave")) << Error();
    EXPECT_TRUE(wave->IsOn());
    EXPECT_FALSE(campaign->IsOn());
    // One press changes two toggles, and the one being switched off reports first.
    EXPECT_EQ(changes, (std::vector<std::string>{"tab_Campaign", "tab_Wave"}));
    ASSERT_TRUE(Do("expect-visible tab_Wave/mark")) << Error();
    ASSERT_TRUE(Do("expect-hidden tab_Campaign/mark")) << Error();
    // Pressing the tab that is already on neither turns it off nor reports a change, so the count
    // stays at 2.
    ASSERT_TRUE(Do("press tab_Wave")) << Error();
    EXPECT_TRUE(wave->IsOn()) << "the open tab stays open";
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Panel, TextInputTakesTypedAndComposedTextWithinItsLimit)
{
    TextInput* name = Bind<TextInput>(*m_Scene, "ib_Name");
    int changes = 0, submits = 0;
    name->AddOnChange([&](GameObject&) { ++changes; });
    name->AddOnSubmit([&](GameObject&) { ++submits; });
    // Ten syllables are typed and the first eight stay. They take 24 bytes in UTF-8, so a byte
    // limit would have cut far earlier.
    ASSERT_TRUE(Do("type ib_Name 가나다라마바사아자차")) << Error();
    EXPECT_EQ(name->Text(), "가나다라마바사아") << "8 characters, not 8 bytes";
    ASSERT_TRUE(Do("expect-text ib_Name 가나다라마바사아")) << Error();
    // Typing by command replaces the old text, and the rest of the line, space included, is the
    // new one.
    ASSERT_TRUE(Do("type ib_Name Kim Lee")) << Error();
    EXPECT_EQ(name->Text(), "Kim Lee");

    // As a player: a touch focuses it, the input method composes, commits, deletes and submits.
    const CanvasRect r = name->Rect();
    W().input.InjectTouchBegan(3, {r.x + 20, r.y + 20});
    W().input.InjectTouchEnded(3, {r.x + 20, r.y + 20});
    W().app.RunFrame();
    ASSERT_TRUE(name->IsFocused());
    W().input.InjectComposition("ㅎ");
    W().app.RunFrame();
    EXPECT_EQ(name->Composition(), "ㅎ");
    EXPECT_EQ(name->Text(), "Kim Lee") << "composing is not typing";
    // "Kim Lee" has 7 characters, so "한" fills the limit of 8. Backspace removes it, the line
    // break is dropped, "글" becomes the eighth and "!" no longer fits. This works out only if text
    // and keys are applied in the order they were injected.
    W().input.InjectText("한");
    W().input.InjectKeyDown("Backspace");
    W().input.InjectText("\n글!");
    W().app.RunFrame();
    EXPECT_EQ(name->Text(), "Kim Lee글") << "the line break is dropped, and '!' is one past the limit";
    EXPECT_TRUE(name->Composition().empty());
    W().input.InjectKeyUp("Backspace");
    W().input.InjectKeyDown("Return");
    W().app.RunFrame();
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(name->IsFocused());
    // A lower bound, so the test does not fix how many notifications the edits of one frame
    // produce.
    EXPECT_GE(changes, 3);
}

TEST_F(Panel, DumpListsTheVisibleWidgets)
{
    Bind<Slider>(*m_Scene, "m_sldSensitiveOption")->SetValue(0.5f);
    const std::vector<std::string> lines = DumpWidgets(W().ui.Scenes());
    // Finds a widget's line by its quoted name, so a longer name with the same beginning does not
    // match. An empty result means the widget is not listed, which the last two checks rely on.
    auto line = [&](const std::string& name) {
        for (const std::string& l : lines)
            if (l.find("\"name\":\"" + name + "\"") != std::string::npos)
                return l;
        return std::string();
    };
    // Compared whole, which pins the order of the keys and the number format as well as the
    // values.
    EXPECT_EQ(
        line("m_lbGold"),
        R"({"name":"m_lbGold","path":"UI Root/m_lbGold","type":"Label","text":"1,500 gold","visible":true,"colour":"#ffffffff","rect":[490.0,80.0,300.0,40.0]})");
    EXPECT_NE(line("m_sldSensitiveOption").find(R"("type":"Slider","visible":true,"enabled":true,"value":0.5)"),
              std::string::npos)
        << line("m_sldSensitiveOption");
    EXPECT_NE(line("btn_Locked").find(R"("type":"Button","visible":true,"enabled":false,"sprite":"")"),
              std::string::npos)
        << line("btn_Locked");
    EXPECT_NE(line("tab_Wave").find(R"("value":false)"), std::string::npos) << line("tab_Wave");
    EXPECT_EQ(line("m_objPopup"), "") << "hidden widgets are left out";
    EXPECT_EQ(line("btn_AdClose"), "") << "so is the overlay while no ad shows";
}

TEST_F(Panel, ClickSoundsAreHeardByExpectSound)
{
    Bind<Button>(*m_Scene, "btn_Gun")->SetClickSound("Sound/click");
    // Nothing has played yet, so the check must fail; otherwise the success after the press would
    // prove nothing.
    EXPECT_FALSE(Do("expect-sound Sound/click"));
    ASSERT_TRUE(Do("press btn_Gun")) << Error();
    ASSERT_TRUE(Do("expect-sound Sound/click")) << Error();
    EXPECT_FALSE(Do("expect-sound Sound/click")) << "each check starts where the last one ended";
    W().ui.SetSoundVolume(0);  // sound effects off
    // With the volume at 0 the press itself still works, but no sound is reported.
    ASSERT_TRUE(Do("press btn_Gun")) << Error();
    EXPECT_FALSE(Do("expect-sound Sound/click"));
}

TEST_F(Panel, FingersPressButtonsThroughInput)
{
    const CanvasRect gun = W().Object("btn_Gun").GetComponent<Button>()->Rect();
    // One point is 30 inside the button's top left corner, the other 30 to the left of its edge.
    const glm::vec2 on(gun.x + 30, gun.y + 30), off(gun.x - 30, gun.y + 30);
    W().input.InjectTouchBegan(1, on);
    W().input.InjectTouchEnded(1, on);
    W().app.RunFrame();
    W().app.RunFrame();
    EXPECT_EQ(m_Clicked, (std::vector<std::string>{"btn_Gun"}));
    W().input.InjectTouchBegan(2, on);  // slides off before lifting: no click
    W().app.RunFrame();
    // After one frame with the finger down the button is held, so the slide that follows cancels a
    // press that had really begun.
    EXPECT_TRUE(Bind<Button>(*m_Scene, "btn_Gun")->IsHeld());
    W().input.InjectTouchMoved(2, off);
    W().input.InjectTouchEnded(2, off);
    W().app.RunFrame();
    W().app.RunFrame();
    EXPECT_EQ(m_Clicked.size(), 1u);
    ASSERT_TRUE(Do("touch")) << Error();  // the middle of the screen has no button
    EXPECT_EQ(m_Clicked.size(), 1u);
}

TEST_F(Panel, ScriptsUseTheSameCommandsAndStopAtTheFirstFailedExpectation)
{
    ScriptRunner script(W().app, W().commands);
    std::string error;
    ASSERT_TRUE(
        script.Load("# the shop\n"
                    "press btn_Cannon\n"
                    "touch 140 320\n"
                    "expect-text m_lbGold 1,500 gold\n"
                    "expect-text m_lbGold 2,000 gold\n"
                    "press btn_Gun\n",
                    "shop.txt", error))
        << error;
    W().app.AddSystem(FramePhase::EarlyUpdate, script);
    // A failed expectation ends the run with code 1, unlike the 2 used for bad data.
    EXPECT_EQ(W().app.Run(600), 1);
    // The script is a local that is gone before the world is, so it is taken out of the frame loop
    // here.
    W().app.RemoveSystem(script);
    EXPECT_EQ(script.Failure(), "shop.txt:5: expect-text m_lbGold 2,000 gold: text is '1,500 gold'");
    EXPECT_EQ(m_Clicked, (std::vector<std::string>{"btn_Cannon", "btn_Gun"})) << "the touch landed on btn_Gun";
}
