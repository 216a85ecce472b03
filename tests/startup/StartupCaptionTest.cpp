// The captions of the start-up scenes come from the text table in the saved account's language, not
// the device's: a Korean save on an English device reads Korean wherever a caption shows, the save
// notice of a restored backup included.
#include "platform/engine/Scene.h"
#include "platform/ui/Label.h"
#include "tests/startup/SceneTestEnv.h"

#include <gtest/gtest.h>

using startuptest::DeviceFacts;
using startuptest::SceneTestEnv;

namespace {

// Finds the object by name or path, inactive ones included. If the object or its label is missing,
// the result is a placeholder with its name, so a failed comparison shows what was not found.
std::string TextOf(SceneTestEnv& env, const char* strObject)
{
    const mg::GameObject* object = env.Scene().FindIncludingInactive(strObject);
    const mg::Label* label = object ? object->GetComponent<mg::Label>() : nullptr;
    return label ? label->Text() : "<no label " + std::string(strObject) + ">";
}

}  // namespace

TEST(StartupCaptions, FollowTheSavedLanguage)
{
    struct Case {
        SystemLanguage eLanguage;
        const char *strPrompt, *strNotice, *strOK, *strLoading;
    };
    // An account whose language is Unknown must read English.
    const Case cases[] = {
        {SystemLanguage::Unknown, "TOUCH TO START", "SAVE DATA", "OK", "LOADING"},
        {SystemLanguage::Korean, "화면을 터치하세요", "저장 데이터", "확인", "불러오는 중"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strLoading);
        mgtest::TempDir folder;
        {
            // This env only prepares the save, and it is destroyed before the second one opens the
            // same folder.
            SceneTestEnv first(folder.Path());
            first.Enter("Title");
            first.Data().GetAccount().m_eLanguageOption = c.eLanguage;
            ASSERT_TRUE(first.Data().SaveAccount());
            ASSERT_TRUE(first.Data().SaveAccount());  // the backup holds the language too
        }
        // Spoils the main file, so the next start has to restore the backup and show the save
        // notice. After a single save the backup would not yet hold the chosen language, hence the
        // two above.
        mgtest::WriteFile(folder / "mg.bin", "not a save");
        SceneTestEnv env(folder.Path());
        env.Enter("Title");
        ASSERT_TRUE(env.Do("expect-visible m_objSaveNotice")) << env.Error();
        EXPECT_EQ(TextOf(env, "m_objSaveNotice/Panel/TitleRibbon/lbBoxTitle"), c.strNotice);
        EXPECT_EQ(TextOf(env, "m_objSaveNotice/Panel/btn_CloseSaveNotice/lbButton"), c.strOK);
        ASSERT_TRUE(env.Do("press btn_CloseSaveNotice")) << env.Error();
        // The prompt shows up three seconds after the start, so a limit of 4 leaves some room.
        ASSERT_TRUE(env.Do("until-visible lbTouchtoStart 4")) << env.Error();
        EXPECT_EQ(TextOf(env, "lbTouchtoStart"), c.strPrompt);
        env.Data().m_PlayData.m_fLoading = 0.0f;
        env.Enter("Loading");
        EXPECT_EQ(TextOf(env, "lbLoading"), c.strLoading);
    }
}

TEST(StartupCaptions, TheClosedRegionBoxSpeaksTheSavedLanguage)
{
    struct Case {
        SystemLanguage eLanguage;
        const char *strTitle, *strOK;
    };
    const Case cases[] = {
        {SystemLanguage::Unknown, "NOTICE", "OK"},
        {SystemLanguage::Korean, "알림", "확인"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strTitle);
        mgtest::TempDir folder;
        // Language 6 is stored as location "cn", for which a touch on the title opens the message
        // box in place of the lobby.
        const DeviceFacts chinese{6, "cn-device"};
        {
            SceneTestEnv first(folder.Path(), chinese);
            first.Enter("Title");
            first.Data().GetAccount().m_eLanguageOption = c.eLanguage;
            ASSERT_TRUE(first.Data().SaveAccount());
        }
        // A second start on the same folder, so the language comes from the save file and not from
        // the account changed in memory.
        SceneTestEnv env(folder.Path(), chinese);
        env.Enter("Title");
        ASSERT_TRUE(env.Do("until-visible lbTouchtoStart 4")) << env.Error();
        ASSERT_TRUE(env.Do("touch")) << env.Error();
        ASSERT_TRUE(env.Do("expect-visible m_objMessageBox")) << env.Error();
        EXPECT_EQ(TextOf(env, "m_objMessageBox/Panel/TitleRibbon/lbBoxTitle"), c.strTitle);
        EXPECT_EQ(TextOf(env, "m_objMessageBox/Panel/btn_CloseMessageBox/lbButton"), c.strOK);
        EXPECT_NE(TextOf(env, "m_objMessageBox/Panel/lbMessage"), "");
    }
}
