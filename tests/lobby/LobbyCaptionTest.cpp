// Every caption of the lobby names a row of the text table that exists in both languages, and no
// label holds fixed words outside that: a caption spelled in a layout would stay English in Korean.
#include "core/TextData.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Label.h"
#include "startup/Caption.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using lobbytest::LobbyTestEnv;

namespace {

bool HasLetters(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char ch) { return ch >= 0x80 || std::isalpha(ch); });
}

bool HasHangul(const std::string& text)
{
    // Hangul syllables are U+AC00..U+D7A3: UTF-8 lead bytes EA..ED.
    return std::any_of(text.begin(), text.end(), [](unsigned char ch) { return ch >= 0xEA && ch <= 0xED; });
}

// The garage, the upgrade menu, the workshop boxes and the mercenary list fill their other labels in code
// from text rows.
bool CaptionedInCode(const mg::GameObject& object)
{
    const std::string path = object.Path();
    return path.find("/m_menuGarage/") != std::string::npos || path.find("/m_menuUpgrade/") != std::string::npos ||
           path.find("/Workshop/") != std::string::npos || path.find("/m_objTankMercenaryList/") != std::string::npos;
}

}  // namespace

TEST(LobbyCaptions, EveryCaptionNamesARowInBothLanguagesAndNoLabelSpellsOne)
{
    LobbyTestEnv env;
    env.StartLobby();
    const TextData& texts = env.m_Data.GetTextData();
    int nCaptions = 0;
    for (const mg::Label* label : env.Lobby().Owner().GetScene().FindObjectsOfType<mg::Label>(true)) {
        const mg::GameObject& object = label->Owner();
        SCOPED_TRACE(object.Path());
        if (const Caption* caption = object.GetComponent<Caption>()) {
            ++nCaptions;
            const auto en = texts.GetComment(caption->Row()), kr = texts.GetComment_kr(caption->Row());
            ASSERT_TRUE(en && kr) << "row " << caption->Row();
            EXPECT_TRUE(HasLetters(*en) && !HasHangul(*en)) << *en;
            EXPECT_TRUE(HasHangul(*kr)) << *kr;
            EXPECT_EQ(label->Text(), *en) << "relabelled at the start";
        } else if (!object.Name().starts_with("m_lb") && !CaptionedInCode(object)) {
            // Only the fields a menu fills may hold words of their own.
            EXPECT_FALSE(HasLetters(label->Text())) << "'" << label->Text() << "' names no text row";
        }
    }
    EXPECT_GT(nCaptions, 30);
}
