#pragma once
// The save record and the save file "mg.bin".
//
// Saving is crash-safe (mg::ReplaceFileAtomically): the new bytes go to a temporary file that is
// flushed, it takes the save's place, the previous save becomes "<name>.bak" and the folder is
// flushed. Killed at any instant, the save is the complete old or the complete new file; a lone
// backup is the save.
// A file that cannot be decoded is moved aside under a new name (never overwritten or deleted) and the
// backup is tried. A file the system cannot read (an I/O error, no permission) is not damaged: it is
// tried again, then left where it is. The result says what happened so the game can tell the player.
//
// Files in the save folder are reached through the registry's mg::FileLayer.
#include "core/Account.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mg {
class FileLayer;
}

enum class SAVE_LOAD_STATUS : int32_t {
    e_LOADED = 0,      // the save loaded
    e_RESTORED = 1,    // the save was missing or unreadable; its backup loaded and became the save
    e_NO_FILE = 2,     // neither the save nor a backup exists: a first start
    e_UNREADABLE = 3,  // nothing could be read; what was there has been moved aside
    e_KEPT_LIVE = 4,   // the running game's account is newer than the file: kept and saved instead
    e_IO_ERROR = 5,    // the save (or the backup standing in for it) cannot be read for now; left as it is
};

struct SaveLoadResult {
    SAVE_LOAD_STATUS m_eStatus = SAVE_LOAD_STATUS::e_NO_FILE;
    std::string m_strError;                           // why a file was refused; empty when none was
    std::vector<std::filesystem::path> m_MovedAside;  // where unreadable files now lie
    std::vector<std::string> m_ResetFields;           // amounts that did not decode and now read 0
    bool m_bSaved = false;                            // e_KEPT_LIVE: the live account was written
    bool m_bWasMissing = false;                       // e_RESTORED: the save was gone, not damaged

    // An account came out of the file (m_eStatus e_LOADED or e_RESTORED).
    bool HasAccount() const
    {
        return m_eStatus == SAVE_LOAD_STATUS::e_LOADED || m_eStatus == SAVE_LOAD_STATUS::e_RESTORED;
    }
    // Something went wrong that the player should hear about.
    bool NeedsNotice() const { return !m_strError.empty() || !m_ResetFields.empty(); }
};

class SaveData {
public:
    SaveData() = default;

    void SetAccount(const Account& pAccount) { m_Account = pAccount; }
    Account& GetAccount() { return m_Account; }
    const Account& GetAccount() const { return m_Account; }

    friend bool operator==(const SaveData&, const SaveData&) = default;

    // Writes t to filename in the save folder; false (logged, both files kept) when it cannot.
    static bool SaveGameData(const SaveData& t, std::string_view filename);
    // Reads filename from the save folder into out, falling back to the backup as described above.
    static SaveLoadResult LoadGameData(std::string_view filename, SaveData& out);
    // The save or its lone backup exists.
    static bool IsHaveFile(std::string_view filename);
    // Full path of filename by the running platform's rules (the registry's mg::Device).
    static std::filesystem::path pathForDocumentsFile(std::string_view filename);
    // A first line of text beside the save; unused by the game, kept for tools.
    static bool writeStringToFile(std::string_view str, std::string_view filename);
    static std::optional<std::string> readStringFromFile(std::string_view filename);

    // The platform folder rules. Android: beside the persistent data folder. iOS: the container's
    // "Documents" (the data path without its last five characters, cut at its last "/").
    static std::filesystem::path AndroidSavePath(std::string_view persistentDataPath, std::string_view filename);
    static std::filesystem::path IosSavePath(std::string_view dataPath, std::string_view filename);
    static std::filesystem::path BackupPath(const std::filesystem::path& saveFile);

    // The same steps on an explicit path, through the system's files (tools, test set-up).
    static bool WriteSaveFile(const std::filesystem::path& file, const SaveData& data, std::string& error);
    // Read-only: never moves, restores or writes anything.
    static bool ReadSaveFile(const std::filesystem::path& file, SaveData& out, std::string& error);
    // The load with every fallback above, through `files`.
    static SaveLoadResult LoadSaveFile(mg::FileLayer& files, const std::filesystem::path& file, SaveData& out);

    Account m_Account;
};
