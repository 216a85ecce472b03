#include "DataTestEnv.h"
#include "core/SaveData.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// A save loop killed at many different moments never leaves the save missing or unreadable.
TEST(SaveKill, KilledMidSaveTheSaveStillLoads)
{
    DataTestEnv env;
    ASSERT_TRUE(SaveData::SaveGameData(Wrap(BusyAccount()), "mg.bin"));
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Account account = BusyAccount();
            for (int32_t gold = 0;; ++gold) {
                account.SetGold(gold);
                SaveData::SaveGameData(Wrap(account), "mg.bin");
            }
        }
        // Spread the kills over the first few milliseconds, where each save's steps fall.
        usleep(static_cast<useconds_t>(150 + (round * 397) % 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        SaveData loaded;
        std::string error;
        ASSERT_TRUE(SaveData::ReadSaveFile(env.SaveFile(), loaded, error)) << "round " << round << ": " << error;
        Account expected = BusyAccount();
        expected.SetGold(loaded.GetAccount().GetGold());
        EXPECT_EQ(loaded.GetAccount(), expected) << "round " << round;
        EXPECT_EQ(SaveData::LoadGameData("mg.bin", loaded).m_eStatus, SAVE_LOAD_STATUS::e_LOADED);
    }
}
