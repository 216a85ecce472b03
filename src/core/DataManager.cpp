/*
 * Owns the live account and the tables, and decides at each save or load whether the file or the
 * memory is newer. Tables are loaded first, because a new account takes its stats from the
 * catalogue. After that, three flags steer saving and loading: whether the live account is
 * current, whether the file is behind it, and whether an unreadable file is held. A separate
 * failure count feeds the notice shown to the player.
 */
#include "core/DataManager.h"

#include "core/PartsUpgrade.h"
#include "core/TankData.h"
#include "core/TextData.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

DataManager& DataManager::Instance() { return mg::Registry::Current().Get<DataManager>(); }

// Both tables are created in the initializer list because NewAccount in the body already reads the
// tank table.
DataManager::DataManager() : m_TextData(std::make_unique<TextData>()), m_TankData(std::make_unique<TankData>())
{
    if (mg::Registry::Current().Find<DataManager>())
        mg::LogError("Cannot have two instances of singleton. Self destuction in 3...");
    m_Account = NewAccount();
}

// Defined here, where TextData and TankData are complete types, as the unique_ptr members need
// that to delete them.
DataManager::~DataManager() = default;

namespace {
template <class Table>
bool LoadTable(const mg::Resources& resources, const char* name, Table& table, std::string& error)
{
    const auto file = resources.Locate(name, {".xml"});
    if (!file) {
        error = std::string("resource \"") + name + "\" not found";
        return false;
    }
    const auto text = mg::ReadTextFile(*file);
    if (!text) {
        error = "cannot read " + file->string();
        return false;
    }
    return table.Load(*text, file->string(), error);
}
}  // namespace

bool DataManager::LoadTables(std::string& error)
{
    const mg::Resources* resources = &mg::Registry::Current().Get<mg::Resources>();
    // Both files are parsed into fresh tables and swapped in only when both succeed, so a failure
    // leaves the present tables and account untouched.
    auto text = std::make_unique<TextData>();
    auto tanks = std::make_unique<TankData>();
    if (!LoadTable(*resources, "text_data", *text, error) || !LoadTable(*resources, "tank_data", *tanks, error))
        return false;
    m_TextData = std::move(text);
    m_TankData = std::move(tanks);
    if (!m_bLiveIsCurrent)
        m_Account = NewAccount();
    return true;
}

void DataManager::SetAccount(const Account& pAccount)
{
    m_Account = pAccount;
    m_bLiveIsCurrent = true;
}

Account DataManager::NewAccount() const
{
    // The device's code is kept as it is, also past the named languages.
    const auto eLanguage = static_cast<SystemLanguage>(mg::Registry::Current().Get<mg::Device>().LanguageCode());
    return Account::CreateNew(*m_TankData, eLanguage);
}

bool DataManager::SaveAccount()
{
    m_SaveData.SetAccount(m_Account);
    bool bSaved = false;
    // A held file is not written, yet the attempt still counts as a failed save and can raise the
    // notice.
    if (m_bFileHeld) {
        mg::LogWarn("not saving: ", Save::FILE, " could not be read and is kept as it is until it can be");
    } else {
        bSaved = SaveData::SaveGameData(m_SaveData, Save::FILE);
        // Set even when the write failed: the live account is then the newest copy, and
        // m_bFileBehind makes the next LoadAccount save it instead of reading the older file.
        m_bLiveIsCurrent = true;
        m_bFileBehind = !bSaved;
    }
    if (bSaved) {
        // Ending the streak here lets the next failure raise a new notice; three failures in a row
        // raise only one.
        m_nFailedSaves = 0;
    } else if (m_nFailedSaves++ == 0) {
        m_bSaveNoticeDue = true;
    }
    return bSaved;
}

bool DataManager::TakeSaveFailureNotice()
{
    const bool bDue = m_bSaveNoticeDue;
    m_bSaveNoticeDue = false;
    return bDue;
}

SaveLoadResult DataManager::LoadAccount()
{
    SaveLoadResult result;
    // Must come before any read, since reading would replace the newer live account with the older
    // file.
    if (m_bFileBehind) {
        result.m_eStatus = SAVE_LOAD_STATUS::e_KEPT_LIVE;
        result.m_bSaved = SaveAccount();
        if (!result.m_bSaved)
            result.m_strError = "the game could not be saved";
        return result;
    }
    // Loaded into a local record, so the live account changes only once the result is known to
    // hold one.
    SaveData loaded;
    result = SaveData::LoadGameData(Save::FILE, loaded);
    const bool bLost = result.m_eStatus == SAVE_LOAD_STATUS::e_RESTORED ||
                       result.m_eStatus == SAVE_LOAD_STATUS::e_UNREADABLE ||
                       result.m_eStatus == SAVE_LOAD_STATUS::e_IO_ERROR;
    // Even a successfully restored file is passed over here. Without a current live account, the
    // same statuses go on to the normal path below.
    if (bLost && m_bLiveIsCurrent) {
        // What is left on disk is older than the account in play.
        result.m_eStatus = SAVE_LOAD_STATUS::e_KEPT_LIVE;
        result.m_bSaved = SaveAccount();
        return result;
    }
    // Held until a load reads it: the account in it may be all the player has.
    m_bFileHeld = result.m_eStatus == SAVE_LOAD_STATUS::e_IO_ERROR;
    // m_SaveData is not touched here; SaveAccount refills it from the live account before each
    // write.
    if (result.HasAccount()) {
        m_Account = loaded.GetAccount();
        m_bLiveIsCurrent = true;
    }
    return result;
}

float DataManager::GetPartsLevelUpAbility(int32_t nTankID, int32_t nTier, int32_t nParts, int32_t nPartsLevel) const
{
    // By the getters, not GetTankStats: an unknown tank has stats 0 rather than the last row's.
    TankStats stTank;
    stTank.nAttack = m_TankData->GetAttack(nTankID);
    stTank.fAccuracy = m_TankData->GetAccuracy(nTankID);
    stTank.nHP = m_TankData->GetHP(nTankID);
    stTank.fMoveSpeed = m_TankData->GetMoveSpeed(nTankID);
    return PartsUpgrade::GetAbility(stTank, nTier, nParts, nPartsLevel);
}

std::string DataManager::GetThousandCommaText(int64_t nNumber)
{
    if (nNumber == 0)
        return "0";
    // Through unsigned, so the most negative value has a magnitude too.
    const uint64_t magnitude = nNumber < 0 ? 0 - static_cast<uint64_t>(nNumber) : static_cast<uint64_t>(nNumber);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (nNumber < 0)
        out += '-';
    // A comma goes in where the digits still to come are a multiple of three: for 1234567 that is
    // before index 1 (6 left) and index 4 (3 left), giving 1,234,567. Index 0 is skipped so that
    // 123456 gets no leading comma.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}
