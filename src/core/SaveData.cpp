/*
 * Turns an account record into a file in the platform's save folder and back, with a ".bak"
 * sibling as the second chance. A name passes through pathForDocumentsFile, which returns an empty
 * path to refuse it, and the explicit-path methods then do the disk work. Saving encodes first and
 * replaces the file last; loading tries the main file, then the backup, and gathers what went
 * wrong in one SaveLoadResult. The helpers that read and decode leave the caller's record alone
 * until a whole file has decoded.
 */
#include "core/SaveData.h"

#include "core/SaveCodec.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/files/AtomicFile.h"

#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Save names come from the game; anything that could leave the save folder is refused.
bool IsPlainFileName(std::string_view filename)
{
    // Both slash kinds are refused on every platform, so "../mg.bin" fails while "mg..bin" passes.
    // A NUL is refused because system calls would end the path there and open another name.
    return !filename.empty() && filename != "." && filename != ".." &&
           filename.find_first_of("/\\") == std::string_view::npos && filename.find('\0') == std::string_view::npos;
}

std::string AsideSuffix()
{
    // Zero padding gives each suffix the same width, so set-aside files sort by time. Two suffixes
    // made within one second are equal.
    const mg::CivilTime c = DateTime::Now().ToCivil();
    char buf[48];
    std::snprintf(buf, sizeof buf, ".unreadable-%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

bool Decode(const std::vector<uint8_t>& bytes, SaveData& out, std::string& error)
{
    // Decoding into a fresh record means no member of the previous `out` can survive into the
    // loaded one.
    SaveData decoded;
    if (!DecodeSaveData(bytes, decoded, error))
        return false;
    out = std::move(decoded);
    return true;
}

// Reads and decodes; status Ok only when both worked.
mg::FileReadStatus ReadAndDecode(const fs::path& file, SaveData& out, std::vector<uint8_t>& bytes, std::string& error)
{
    const mg::FileReadStatus status = mg::ReadFileBytes(file, bytes, error);
    if (status != mg::FileReadStatus::Ok)
        return status;
    // Bytes that were read but do not decode count as Failed, so callers treat a corrupt file like
    // an unreadable one. Missing stays separate because it alone can mean a first start.
    return Decode(bytes, out, error) ? mg::FileReadStatus::Ok : mg::FileReadStatus::Failed;
}

// Call this after m_strError holds the reason for the refusal: a failed move appends "; " and its
// own error to that text. The file then stays where it was and m_MovedAside gets no entry.
void MoveAside(const fs::path& file, SaveLoadResult& result)
{
    fs::path movedTo;
    std::string error;
    if (mg::MoveFileAside(file, AsideSuffix(), movedTo, error)) {
        mg::LogWarn("moved the unreadable file to ", movedTo.string());
        result.m_MovedAside.push_back(movedTo);
    } else {
        mg::LogError("cannot move the unreadable file aside: ", error);
        result.m_strError += "; " + error;
    }
}

}  // namespace

fs::path SaveData::AndroidSavePath(std::string_view persistentDataPath, std::string_view filename)
{
    // "/data/game/files" with "mg.bin" gives "/data/game/mg.bin". A path without any slash is used
    // whole as the folder.
    const size_t cut = persistentDataPath.rfind('/');
    const std::string_view folder = cut == std::string_view::npos ? persistentDataPath : persistentDataPath.substr(0, cut);
    return fs::path(std::string(folder) + "/" + std::string(filename));
}

fs::path SaveData::IosSavePath(std::string_view dataPath, std::string_view filename)
{
    // "/apps/Game.app/Data" loses "/Data", then "/Game.app", giving "/apps/Documents/mg.bin". The
    // size test matters because the subtraction is unsigned: for a shorter path it would wrap and
    // keep the whole string.
    std::string_view path = dataPath.substr(0, dataPath.size() >= 5 ? dataPath.size() - 5 : 0);
    const size_t cut = path.rfind('/');
    if (cut != std::string_view::npos)
        path = path.substr(0, cut);
    return fs::path(std::string(path) + "/Documents/" + std::string(filename));
}

fs::path SaveData::BackupPath(const fs::path& saveFile)
{
    fs::path backup = saveFile;
    // `+=` joins without a separator, so "mg.bin" becomes "mg.bin.bak"; `/=` would name a child of
    // the save file.
    backup += ".bak";
    return backup;
}

fs::path SaveData::pathForDocumentsFile(std::string_view filename)
{
    if (!IsPlainFileName(filename)) {
        mg::LogError("refused save file name \"", filename, "\"");
        return {};
    }
    // Without a registered device, as a tool may run, the Linux rule applies and the empty folder
    // selects the default data folder.
    const mg::Device* device = mg::Registry::Current().Find<mg::Device>();
    const fs::path folder = device ? device->DataFolder() : fs::path();
    switch (device ? device->Platform() : mg::PlatformKind::Linux) {
    case mg::PlatformKind::Android:
        return AndroidSavePath(folder.string(), filename);
    case mg::PlatformKind::IPhone:
        return IosSavePath(folder.string(), filename);
    default:
        return (folder.empty() ? mg::DefaultDataFolder() : folder) / std::string(filename);
    }
}

bool SaveData::WriteSaveFile(const fs::path& file, const SaveData& data, std::string& error)
{
    std::vector<uint8_t> bytes;
    // Encoding comes before any disk access, so a failure here leaves the save and its backup as
    // they were.
    if (!EncodeSaveData(data, bytes)) {
        error = "cannot encode the save record";
        return false;
    }
    // The error code keeps create_directories from throwing. It is not examined, since a folder
    // that could not be made shows up as a failed write below.
    std::error_code ec;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    return mg::ReplaceFileAtomically(file, bytes, BackupPath(file), error);
}

bool SaveData::ReadSaveFile(const fs::path& file, SaveData& out, std::string& error)
{
    std::vector<uint8_t> bytes;
    switch (ReadAndDecode(file, out, bytes, error)) {
    case mg::FileReadStatus::Ok:
        return true;
    case mg::FileReadStatus::Missing:
        error = "no such file: " + file.string();
        return false;
    // The reason is already in `error`, from either the read or the decoder.
    default:
        return false;
    }
}

SaveLoadResult SaveData::LoadSaveFile(const fs::path& file, SaveData& out)
{
    SaveLoadResult result;
    std::vector<uint8_t> bytes;
    std::string error;
    const mg::FileReadStatus main = ReadAndDecode(file, out, bytes, error);
    if (main == mg::FileReadStatus::Ok) {
        result.m_eStatus = SAVE_LOAD_STATUS::e_LOADED;
        return result;
    }
    const std::string name = file.filename().string();
    // A missing main file adds no error text yet: if the backup is missing too, this is a first
    // start and the player needs no notice.
    if (main == mg::FileReadStatus::Failed) {
        result.m_strError = name + " cannot be read: " + error;
        mg::LogError("save ", file.string(), " cannot be read: ", error);
        // Moving the bad file away frees its name, which lets the restore below write the backup
        // there.
        MoveAside(file, result);
    }

    const fs::path backup = BackupPath(file);
    std::string backupError;
    const mg::FileReadStatus old = ReadAndDecode(backup, out, bytes, backupError);
    if (old == mg::FileReadStatus::Missing) {
        // With no backup, the main file's status decides: missing gives e_NO_FILE, failed gives
        // e_UNREADABLE.
        result.m_eStatus = main == mg::FileReadStatus::Missing ? SAVE_LOAD_STATUS::e_NO_FILE : SAVE_LOAD_STATUS::e_UNREADABLE;
        return result;
    }
    if (old == mg::FileReadStatus::Failed) {
        result.m_eStatus = SAVE_LOAD_STATUS::e_UNREADABLE;
        // The separator is needed only when the main file failed as well; if it was missing, the
        // text starts with the backup's name.
        result.m_strError += (result.m_strError.empty() ? "" : "; ") + backup.filename().string() +
                             " cannot be read: " + backupError;
        mg::LogError("save backup ", backup.string(), " cannot be read: ", backupError);
        MoveAside(backup, result);
        return result;
    }

    result.m_eStatus = SAVE_LOAD_STATUS::e_RESTORED;
    // The final text then reads "mg.bin was missing; the previous save was restored from
    // mg.bin.bak". After a failed read the first half is the read error instead.
    if (main == mg::FileReadStatus::Missing)
        result.m_strError = name + " was missing";
    result.m_strError += "; the previous save was restored from " + backup.filename().string();
    mg::LogWarn("save restored from ", backup.string());
    // The backup becomes the save again; it stays in place as the backup too.
    if (!mg::PathExists(file)) {
        // Reached only when the name is free; a bad file that could not be moved aside is not
        // overwritten. `bytes` holds the backup as read, so the copy is exact rather than
        // re-encoded, and the empty backup path leaves the ".bak" alone. A failed copy is only
        // logged, because `out` already holds the account.
        std::string restoreError;
        if (!mg::ReplaceFileAtomically(file, bytes, {}, restoreError))
            mg::LogError("cannot restore ", file.string(), " from its backup: ", restoreError);
    }
    return result;
}

bool SaveData::SaveGameData(const SaveData& t, std::string_view filename)
{
    const fs::path file = pathForDocumentsFile(filename);
    if (file.empty())
        return false;
    std::string error;
    if (!WriteSaveFile(file, t, error)) {
        mg::LogError("save to ", file.string(), " failed: ", error);
        return false;
    }
    return true;
}

SaveLoadResult SaveData::LoadGameData(std::string_view filename, SaveData& out)
{
    const fs::path file = pathForDocumentsFile(filename);
    if (file.empty()) {
        SaveLoadResult result;
        // Not e_NO_FILE, which would make a refused name look like a first start.
        result.m_eStatus = SAVE_LOAD_STATUS::e_UNREADABLE;
        result.m_strError = "refused save file name";
        return result;
    }
    return LoadSaveFile(file, out);
}

bool SaveData::IsHaveFile(std::string_view filename)
{
    const fs::path file = pathForDocumentsFile(filename);
    // Tests existence only, so a file that will not decode still counts. A lone backup counts
    // because LoadSaveFile can restore from it.
    return !file.empty() && (mg::PathExists(file) || mg::PathExists(BackupPath(file)));
}

bool SaveData::writeStringToFile(std::string_view str, std::string_view filename)
{
    const fs::path file = pathForDocumentsFile(filename);
    if (file.empty())
        return false;
    std::string text(str);
    text += '\n';
    std::string error;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    // The empty backup path means the previous text is not kept as a ".bak".
    if (!mg::ReplaceFileAtomically(file, std::span<const uint8_t>(data, text.size()), {}, error)) {
        mg::LogError("cannot write ", file.string(), ": ", error);
        return false;
    }
    return true;
}

std::optional<std::string> SaveData::readStringFromFile(std::string_view filename)
{
    const fs::path file = pathForDocumentsFile(filename);
    if (file.empty())
        return std::nullopt;
    std::vector<uint8_t> bytes;
    std::string error;
    switch (mg::ReadFileBytes(file, bytes, error)) {
    case mg::FileReadStatus::Missing:
        // A missing file is an ordinary answer and is not logged, unlike a failed read.
        return std::nullopt;
    case mg::FileReadStatus::Failed:
        mg::LogError("cannot read ", file.string(), ": ", error);
        return std::nullopt;
    default:
        break;
    }
    std::string text(bytes.begin(), bytes.end());
    // Only the first line is returned, without its ending: "abc\r\nxyz" gives "abc", and text
    // written with a newline inside comes back cut there. An empty file gives an empty string, not
    // nullopt.
    const size_t end = text.find('\n');
    if (end != std::string::npos)
        text.resize(end);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}
