/*
 * Implements the account's starting values, its encoded amounts and its access to tank slots. A
 * getter decodes the stored text through DecodeAmount, and a setter goes through StoreAmount,
 * which limits the value to int32 and encodes it. Add and remove functions for gold and both kinds
 * of cash decode, calculate in 64 bits and store again. Tank slots get their identifiers in the
 * constructor and their stats in InitPlayerDefault, which CreateNew runs.
 */
#include "core/Account.h"

#include "core/ArrayIndex.h"
#include "core/Base64.h"
#include "core/TankData.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {
int32_t ClampToInt32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A floor at 0 for removals: "what is left, or nothing".
int64_t LeftAfterRemoving(int64_t have, int64_t take) { return std::max<int64_t>(have - take, 0); }
}  // namespace

Account::Account()
{
    for (int32_t i = 0; i < PlayerTank::MAX_TANK; ++i)
        m_Player[static_cast<size_t>(i)].SetID(1001 + i);
    InitMaxExp();
    // Only the first slot starts open; the others keep the false they were initialised with.
    m_bOpenTank[0] = true;
}

Account Account::CreateNew(const TankData& tankData, SystemLanguage eLanguage)
{
    Account account;
    account.m_eLanguageOption = eLanguage;
    account.InitPlayerDefault(tankData);
    return account;
}

void Account::InitMaxExp() { std::copy(std::begin(MAX_EXP_TABLE), std::end(MAX_EXP_TABLE), m_nMaxExp.begin()); }

// Levels count from 1 and the array from 0: level 3 reads index 2, which InitMaxExp fills with
// 3750. Level 0 gives index -1, which is logged and returns 0.
int32_t Account::GetMaxExp(int32_t nLevel) const { return ValueAt(m_nMaxExp, nLevel - 1, "Account::m_nMaxExp"); }

void Account::InitPlayerDefault(const TankData& tankData)
{
    // The smaller count bounds the writes to m_Player; slots beyond the catalogue keep what they
    // held. A filled slot is replaced whole, so anything it had gained is lost.
    const int32_t nCount = std::min(tankData.GetTankCount(), PlayerTank::MAX_TANK);
    for (int32_t i = 0; i < nCount; ++i) {
        Player player;
        player.SetID(1001 + i);
        player.SetPlayer(tankData.GetTankStats(1001 + i));
        m_Player[static_cast<size_t>(i)] = player;
    }
}

void Account::InitItemMercenaryData()
{
    // Also gives an account whose mercenary data is null a fresh set, after which GetItemMercenary
    // no longer returns null.
    m_ItemMercenary = ItemMercenary();
    m_nEmployBoxView = 0;
}

void Account::SetLocation(std::string_view strLoc) { m_strLoc = Base64Encoding(strLoc); }

std::string Account::GetLocation() const { return Base64Decoding(m_strLoc.value_or(std::string())); }

void Account::StoreAmount(std::optional<std::string>& strField, int64_t nValue)
{
    strField = EncodeAmount(ClampToInt32(nValue));
}

int32_t Account::GetGold() const { return DecodeAmount(m_strGold, "m_strGold"); }
void Account::SetGold(int32_t nGold) { StoreAmount(m_strGold, std::min(nGold, Contents::MAX_GOLD)); }
void Account::AddGold(int32_t nGold)
{
    // Widened before adding: 2,000,000,000 + 500,000,000 would overflow int32 before the cap could
    // apply.
    StoreAmount(m_strGold, std::min<int64_t>(int64_t{GetGold()} + nGold, Contents::MAX_GOLD));
}
// Removing 500 from 300 leaves 0 and reports nothing, so a caller that needs the full price must
// compare with GetGold first.
void Account::RemoveGold(int32_t nGold) { StoreAmount(m_strGold, LeftAfterRemoving(GetGold(), nGold)); }

int32_t Account::GetCash() const { return DecodeAmount(m_strCash, "m_strCash"); }
void Account::SetCash(int32_t nCash) { StoreAmount(m_strCash, nCash); }
// Cash has no cap of its own; only the int32 limit in StoreAmount holds it.
void Account::AddCash(int32_t nCash) { StoreAmount(m_strCash, int64_t{GetCash()} + nCash); }
void Account::RemoveCash(int32_t nCash) { StoreAmount(m_strCash, LeftAfterRemoving(GetCash(), nCash)); }

int32_t Account::GetFreeCash() const { return DecodeAmount(m_strFreeCash, "m_strFreeCash"); }
void Account::SetFreeCash(int32_t nCash) { StoreAmount(m_strFreeCash, std::min(nCash, Contents::MAX_FREECASH)); }
void Account::AddFreeCash(int32_t nCash)
{
    StoreAmount(m_strFreeCash, std::min<int64_t>(int64_t{GetFreeCash()} + nCash, Contents::MAX_FREECASH));
}
void Account::RemoveFreeCash(int32_t nCash) { StoreAmount(m_strFreeCash, LeftAfterRemoving(GetFreeCash(), nCash)); }

// Stamina is a plain integer, not encoded text. The sum stops at the int32 limits; m_nMaxStamina
// is not applied here.
void Account::AddStamina(int32_t nStamina) { m_nStamina = SaturatingAdd(m_nStamina, nStamina); }
void Account::RemoveStamina(int32_t nStamina) { m_nStamina = ClampToInt32(LeftAfterRemoving(m_nStamina, nStamina)); }

void Account::SetHighScore(int32_t nScore) { StoreAmount(m_strHighScore, nScore); }
int32_t Account::GetHighScore() const { return DecodeAmount(m_strHighScore, "m_strHighScore"); }

Player& Account::GetPlayer() { return GetPlayer(m_nSelectTankSlot); }
const Player& Account::GetPlayer() const { return GetPlayer(m_nSelectTankSlot); }
Player& Account::GetPlayer(int32_t nSlot)
{
    Player* player = ElementAt(m_Player, nSlot, "Account::m_Player");
    // A bad slot still yields a usable reference, so writing through it changes slot 0.
    return player ? *player : m_Player[0];
}
const Player& Account::GetPlayer(int32_t nSlot) const { return const_cast<Account*>(this)->GetPlayer(nSlot); }

std::string Account::Base64Encoding(std::string_view EncodingText) { return Base64Encode(EncodingText); }

std::string Account::Base64Decoding(std::string_view DecodingText)
{
    if (DecodingText.empty() || DecodingText == "0")
        return "0";
    std::string bytes;
    if (!Base64Decode(DecodingText, bytes)) {
        mg::LogError("stored text is not Base64: \"", DecodingText, "\"");
        return "0";
    }
    return bytes;
}

// For example, 500 becomes the text "500" and is stored as "NTAw".
std::string Account::EncodeAmount(int32_t nAmount) { return Base64Encode(std::to_string(nAmount)); }

bool Account::TryDecodeAmount(const std::optional<std::string>& strStored, int32_t& nAmount)
{
    nAmount = 0;
    // Null, empty and a bare "0" count as zero before any decoding; the bare "0" is what a new
    // account holds as its high score.
    if (!strStored || strStored->empty() || *strStored == "0")
        return true;
    std::string digits;
    if (!Base64Decode(*strStored, digits) || digits.empty())
        return false;
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // Requiring ptr == end rejects trailing characters such as "12a", which from_chars alone would
    // read as 12. Numbers beyond int32 fail through ec.
    if (ec != std::errc() || ptr != end)
        return false;
    nAmount = value;
    return true;
}

int32_t Account::DecodeAmount(const std::optional<std::string>& strStored, const char* strField)
{
    int32_t nAmount = 0;
    if (!TryDecodeAmount(strStored, nAmount))
        mg::LogError(strField, " does not hold an amount: \"", strStored.value_or(std::string()), "\"; read as 0");
    return nAmount;
}
