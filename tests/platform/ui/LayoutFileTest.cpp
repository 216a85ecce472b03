/*
 * Feeds deliberately broken layouts and failing lookups to a headless world and checks what the
 * application reports about them. A mistake in the data shows up as exit code 2 plus a failure
 * message, so the tests read both from the application after loading or binding. The first test
 * looks for fragments of that message, the second compares it whole.
 */
#include "platform/engine/Scene.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mg;

TEST(LayoutFiles, ABrokenLayoutNamesTheFileAndThePlace)
{
    struct Case {
        const char* layout;
        std::vector<std::string> said;  // all of these in the error
    };
    // The first fragment names the file, followed by the line for a syntax error (":5:") or the
    // object path and component for a bad setting.
    const Case cases[] = {
        {"Broken/BadJson", {"Broken/BadJson.json:5:", "parse error"}},
        {"Broken/BadSetting",
         {"Broken/BadSetting.json", "object 'Root/lb_Title' Label", "'fontSize' must be a number"}},
        {"Broken/UnknownKey", {"Broken/UnknownKey.json", "object 'Root/spr_Coin' Sprite", "unknown setting 'colour'"}},
        {"Broken/BadAnchor", {"Broken/BadAnchor.json", "object 'Root' Rect", "'anchor' must be [x, y] or one of"}},
        {"Broken/BadChoice", {"Broken/BadChoice.json", "object 'Root/Bar' Slider", "not 'upwards'"}},
        {"Broken/UnknownType", {"Broken/UnknownType.json", "object 'Root'", "unknown component type 'Lable'"}},
        {"Broken/Missing", {"scene 'Broken/Missing'", "layout 'Broken/Missing' is missing or broken"}},
    };
    for (const Case& c : cases) {
        // The failure stays recorded in the application, so a fresh world keeps one case's message
        // out of the next.
        uitest::UiWorld w;
        w.Load(c.layout);
        EXPECT_EQ(w.app.ExitCode(), 2) << c.layout << " stops the run as bad data";
        for (const std::string& part : c.said)
            EXPECT_NE(w.app.FailureMessage().find(part), std::string::npos)
                << c.layout << ": '" << part << "' not in: " << w.app.FailureMessage();
    }
}

TEST(LayoutFiles, AMissingBindingNamesTheSceneAndTheObject)
{
    {
        // Lookups that succeed must leave the failure message empty, which gives the cases below a
        // clean baseline.
        uitest::UiWorld w;
        Scene& scene = w.Load("Panel");
        EXPECT_NE(Bind<Label>(scene, "m_lbGold"), nullptr);
        EXPECT_NE(Bind<Button>(scene, "m_objPopup/btn_PopupOk"), nullptr) << "hidden menus bind too";
        EXPECT_NE(BindChildObject(*BindObject(scene, "Tabs"), "tab_Wave/mark"), nullptr) << "a path tells twins apart";
        EXPECT_TRUE(w.app.FailureMessage().empty()) << w.app.FailureMessage();
    }
    struct Case {
        std::function<bool(Scene&)> bind;
        const char* said;
    };
    // The last case is ambiguous because both tabs have a child "mark"; the path "tab_Wave/mark"
    // above resolves the same twin.
    const Case cases[] = {
        {[](Scene& s) { return Bind<Label>(s, "m_lbStamina") != nullptr; }, "scene 'Panel': no object 'm_lbStamina'"},
        {[](Scene& s) { return Bind<Slider>(s, "m_lbGold") != nullptr; },
         "scene 'Panel': object 'm_lbGold' (UI Root/m_lbGold) has no Slider"},
        {[](Scene& s) { return BindChild<Label>(*BindObject(s, "m_objPopup"), "lb_Title") != nullptr; },
         "scene 'Panel': no object 'lb_Title' under 'UI Root/m_objPopup'"},
        {[](Scene& s) { return BindChildObject(*BindObject(s, "Tabs"), "mark") != nullptr; },
         "scene 'Panel': 'mark' under 'UI Root/Tabs' names two objects: 'UI Root/Tabs/tab_Campaign/mark' and "
         "'UI Root/Tabs/tab_Wave/mark'"},
    };
    for (const Case& c : cases) {
        uitest::UiWorld w;
        EXPECT_FALSE(c.bind(w.Load("Panel")));
        EXPECT_EQ(w.app.ExitCode(), 2);
        EXPECT_EQ(w.app.FailureMessage(), c.said);
    }
}
