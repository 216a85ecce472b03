/*
 * Turns an account record into a save file on disk and back, with a backup as second source.
 * Saving resolves the name to a platform path, encodes the whole record in memory and hands the
 * bytes to an atomic replace that also gets the backup path. Loading reads and decodes the save
 * first, and what happened to it decides whether the backup is tried and which status comes back.
 * The name-based calls use the registry's file layer, so the registry must hold one, and a device,
 * before they run.
 */
#include "core/SaveData.h"

#include "core/SaveCodec.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLayer.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Save names come from the game; anything that could leave the save folder is refused.
bool IsPlainFileName(std::string_view filename)
{
    // Only the exact names "." and ".." are refused, so "a..b" passes. Both slashes are refused on
    // every platform, since the name is later joined to a folder as text.
    return !filename.empty() && filename != "." && filename != ".." &&
           filename.find_first_of("/\\") == std::string_view::npos && filename.find('\0') == std::string_view::npos;
}

// The fields are zero-padded, so second 5 is written "05" and the names sort by time. With a
// four-digit year the suffix is 27 characters, well within the buffer.
std::string AsideSuffix()
{
    const mg::CivilTime c = DateTime::Now().ToCivil();
    char buf[48];
    std::snprintf(buf, sizeof buf, ".unreadable-%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

// Three attempts mean at most two pauses, so a file that keeps failing holds the calling thread
// for at least 20 ms.
constexpr int kReadAttempts = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(10);

mg::FileLayer& DataFolderFiles() { return mg::Registry::Current().Get<mg::FileLayer>(); }

// Reads and decodes. An I/O error is tried again a few times, since it may pass; Failed means the
// bytes (or what lies under the name) cannot be a save.
mg::FileReadStatus ReadAndDecode(mg::FileLayer& files, const fs::path& file, SaveData& out, std::vector<uint8_t>& bytes,
                                 std::string& error, std::vector<std::string>* resets = nullptr)
{
    mg::FileReadStatus status = mg::FileReadStatus::IoError;
    for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
        // Clears the text of the previous attempt, so a read that succeeds on a retry does not
        // return with an old error.
        error.clear();
        status = mg::ReadFileBytes(files, file, bytes, error);
        if (status != mg::FileReadStatus::IoError)
            break;
        mg::LogWarn("save ", file.string(), ": read attempt ", attempt, " failed: ", error);
        if (attempt < kReadAttempts)
            std::this_thread::sleep_for(kRetryPause);
    }
    if (status != mg::FileReadStatus::Ok)
        return status;
    // Decoding goes into a local record, and `out` is replaced only on success. `bytes` keeps what
    // was read, which LoadSaveFile relies on to write the backup's content back as the save.
    SaveData decoded;
    if (!DecodeSaveData(bytes, decoded, error, resets))
        return mg::FileReadStatus::Failed;
    out = std::move(decoded);
    return mg::FileReadStatus::Ok;
}

// A failed move does not stop the load; it is only added to the result. Callers must have put the
// reason for the refusal in m_strError first, because the text here is appended with a leading ";
// ".
void MoveAside(mg::FileLayer& files, const fs::path& file, SaveLoadResult& result)
{
    fs::path movedTo;
    std::string error;
    if (mg::MoveFileAside(files, file, AsideSuffix(), movedTo, error)) {
        mg::LogWarn("moved the unreadable file to ", movedTo.string());
        result.m_MovedAside.push_back(movedTo);
    } else {
        mg::LogError("cannot move the unreadable file aside: ", error);
        result.m_strError += "; " + error;
    }
}

void AddError(SaveLoadResult& result, const std::string& what)
{
    result.m_strError += (result.m_strError.empty() ? "" : "; ") + what;
}

bool WriteThrough(mg::FileLayer& files, const fs::path& file, const SaveData& data, std::string& error)
{
    // The record is encoded completely before the file layer is touched, so an encoding failure
    // leaves the save and its backup as they were.
    std::vector<uint8_t> bytes;
    if (!EncodeSaveData(data, bytes)) {
        error = "cannot encode the save record";
        return false;
    }
    return mg::ReplaceFileAtomically(files, file, bytes, SaveData::BackupPath(file), error);
}

}  // namespace

// Cuts the last folder off the path: "/data/app/files" with "mg.bin" gives "/data/app/mg.bin". A
// path without "/" is used whole.
fs::path SaveData::AndroidSavePath(std::string_view persistentDataPath, std::string_view filename)
{
    const size_t cut = persistentDataPath.rfind('/');
    const std::string_view folder =
        cut == std::string_view::npos ? persistentDataPath : persistentDataPath.substr(0, cut);
    return fs::path(std::string(folder) + "/" + std::string(filename));
}

fs::path SaveData::IosSavePath(std::string_view dataPath, std::string_view filename)
{
    // For "/x/Game.app/Data" the first cut leaves "/x/Game.app" and the second "/x", so the save
    // goes to "/x/Documents". A path shorter than five characters counts as empty, which avoids an
    // unsigned wrap in the subtraction.
    std::string_view path = dataPath.substr(0, dataPath.size() >= 5 ? dataPath.size() - 5 : 0);
    const size_t cut = path.rfind('/');
    if (cut != std::string_view::npos)
        path = path.substr(0, cut);
    return fs::path(std::string(path) + "/Documents/" + std::string(filename));
}

fs::path SaveData::BackupPath(const fs::path& saveFile)
{
    fs::path backup = saveFile;
    // Appends to the whole name, so "mg.bin" becomes "mg.bin.bak"; replacing the extension would
    // give "mg.bak" and miss existing backups.
    backup += ".bak";
    return backup;
}

// An empty path means the name was refused. Each caller has to test for it before touching a file.
fs::path SaveData::pathForDocumentsFile(std::string_view filename)
{
    if (!IsPlainFileName(filename)) {
        mg::LogError("refused save file name \"", filename, "\"");
        return {};
    }
    const mg::Device& device = mg::Registry::Current().Get<mg::Device>();
    const fs::path folder = device.DataFolder();
    switch (device.Platform()) {
    case mg::PlatformKind::Android: return AndroidSavePath(folder.string(), filename);
    case mg::PlatformKind::IPhone: return IosSavePath(folder.string(), filename);
    default: return (folder.empty() ? mg::DefaultDataFolder() : folder) / std::string(filename);
    }
}

bool SaveData::WriteSaveFile(const fs::path& file, const SaveData& data, std::string& error)
{
    // Uses a file layer of its own, so this works without anything set up in the registry.
    mg::FileLayer system;
    return WriteThrough(system, file, data, error);
}

bool SaveData::ReadSaveFile(const fs::path& file, SaveData& out, std::string& error)
{
    mg::FileLayer system;
    std::vector<uint8_t> bytes;
    switch (ReadAndDecode(system, file, out, bytes, error)) {
    case mg::FileReadStatus::Ok: return true;
    // Missing gets its text here; for the other failures `error` already holds what the read or
    // the decoder reported.
    case mg::FileReadStatus::Missing: error = "no such file: " + file.string(); return false;
    default: return false;
    }
}

SaveLoadResult SaveData::LoadSaveFile(mg::FileLayer& files, const fs::path& file, SaveData& out)
{
    SaveLoadResult result;
    std::vector<uint8_t> bytes;
    std::string error;
    const std::string name = file.filename().string();
    const mg::FileReadStatus main = ReadAndDecode(files, file, out, bytes, error, &result.m_ResetFields);
    if (main == mg::FileReadStatus::Ok) {
        result.m_eStatus = SAVE_LOAD_STATUS::e_LOADED;
        for (const std::string& field : result.m_ResetFields)
            mg::LogError("save ", file.string(), ": ", field, " does not hold an amount; it reads as 0");
        return result;
    }
    // Decoding may have listed amounts before it failed. They belong to a record that was not
    // loaded, and leaving them would make NeedsNotice report them.
    result.m_ResetFields.clear();
    if (main == mg::FileReadStatus::IoError) {
        // Not damaged as far as we know: nothing is moved, restored or written over it.
        result.m_eStatus = SAVE_LOAD_STATUS::e_IO_ERROR;
        AddError(result, name + " cannot be read for now: " + error);
        mg::LogError("save ", file.string(), " cannot be read for now, left as it is: ", error);
        return result;
    }
    if (main == mg::FileReadStatus::Failed) {
        AddError(result, name + " cannot be read: " + error);
        mg::LogError("save ", file.string(), " cannot be read: ", error);
        MoveAside(files, file, result);
    }

    // Only a missing or an undecodable save gets this far. `bytes` is reused, so after a good read
    // it holds the backup's content.
    const fs::path backup = BackupPath(file);
    std::string backupError;
    const mg::FileReadStatus old = ReadAndDecode(files, backup, out, bytes, backupError);
    switch (old) {
    case mg::FileReadStatus::Missing:
        // No backup either: a first start if the save was missing too, otherwise a damaged save
        // with nothing to replace it.
        result.m_eStatus =
            main == mg::FileReadStatus::Missing ? SAVE_LOAD_STATUS::e_NO_FILE : SAVE_LOAD_STATUS::e_UNREADABLE;
        return result;
    case mg::FileReadStatus::IoError:
        result.m_eStatus = SAVE_LOAD_STATUS::e_IO_ERROR;
        AddError(result, backup.filename().string() + " cannot be read for now: " + backupError);
        mg::LogError("save backup ", backup.string(), " cannot be read for now, left as it is: ", backupError);
        return result;
    case mg::FileReadStatus::Failed:
        result.m_eStatus = SAVE_LOAD_STATUS::e_UNREADABLE;
        AddError(result, backup.filename().string() + " cannot be read: " + backupError);
        mg::LogError("save backup ", backup.string(), " cannot be read: ", backupError);
        MoveAside(files, backup, result);
        return result;
    case mg::FileReadStatus::Ok: break;
    }

    result.m_eStatus = SAVE_LOAD_STATUS::e_RESTORED;
    result.m_bWasMissing = main == mg::FileReadStatus::Missing;
    // A damaged save has already left its reason in m_strError; a missing one has not, so it is
    // set here. The text then reads "mg.bin was missing; the previous save was restored from
    // mg.bin.bak".
    if (result.m_bWasMissing)
        result.m_strError = name + " was missing";
    AddError(result, "the previous save was restored from " + backup.filename().string());
    mg::LogWarn("save restored from ", backup.string());
    // The backup becomes the save again; it stays in place as the backup too.
    if (!mg::PathExists(files, file)) {
        // Runs only when the name is free: a damaged save that could not be moved aside still lies
        // there and is not overwritten. If this write fails, the status stays e_RESTORED, because
        // `out` already holds the account.
        std::string restoreError;
        if (!mg::ReplaceFileAtomically(files, file, bytes, {}, restoreError))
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
    if (!WriteThrough(DataFolderFiles(), file, t, error)) {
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
        // Nothing was read or moved in this case, so m_MovedAside is empty and `out` is unchanged.
        result.m_eStatus = SAVE_LOAD_STATUS::e_UNREADABLE;
        result.m_strError = "refused save file name";
        return result;
    }
    return LoadSaveFile(DataFolderFiles(), file, out);
}

bool SaveData::IsHaveFile(std::string_view filename)
{
    const fs::path file = pathForDocumentsFile(filename);
    mg::FileLayer& files = DataFolderFiles();
    // The empty test must come first, since the backup path of an empty path would be a file named
    // ".bak".
    return !file.empty() && (mg::PathExists(files, file) || mg::PathExists(files, BackupPath(file)));
}

bool SaveData::writeStringToFile(std::string_view str, std::string_view filename)
{
    const fs::path file = pathForDocumentsFile(filename);
    if (file.empty())
        return false;
    std::string text(str);
    // The newline ends the line that readStringFromFile returns. Text with a newline of its own
    // comes back only up to that one.
    text += '\n';
    std::string error;
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    if (!mg::ReplaceFileAtomically(DataFolderFiles(), file, std::span<const uint8_t>(data, text.size()), {}, error)) {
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
    switch (mg::ReadFileBytes(DataFolderFiles(), file, bytes, error)) {
    case mg::FileReadStatus::Missing: return std::nullopt;
    case mg::FileReadStatus::Failed:
    case mg::FileReadStatus::IoError: mg::LogError("cannot read ", file.string(), ": ", error); return std::nullopt;
    default: break;
    }
    // Without a newline the whole file is the line, and an empty file gives an empty string rather
    // than nullopt. A final "\r" is dropped, so "abc\r\n" reads as "abc".
    std::string text(bytes.begin(), bytes.end());
    const size_t end = text.find('\n');
    if (end != std::string::npos)
        text.resize(end);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}
