#pragma once
// Facts about the machine the game runs on. Filled once at start from the system and the device
// flags (--device-id, --device-language, --screen, --data-dir); tests set them directly.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

enum class PlatformKind { Linux, Windows, MacOS, Android, IPhone };

// The device's language in the platform's codes: the game's language table from 0 to 39, then 40
// Simplified Chinese, 41 Traditional Chinese, 42 unknown.
namespace DeviceLanguage {
constexpr int kEnglish = 10;
constexpr int kKorean = 23;
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;
constexpr int kUnknown = 42;
}  // namespace DeviceLanguage

class Device {
public:
    const std::string& Identifier() const { return m_Identifier; }
    void SetIdentifier(std::string id) { m_Identifier = std::move(id); }

    int LanguageCode() const { return m_LanguageCode; }
    void SetLanguageCode(int code) { m_LanguageCode = code; }

    PlatformKind Platform() const { return m_Platform; }
    void SetPlatform(PlatformKind p) { m_Platform = p; }

    const std::filesystem::path& DataFolder() const { return m_DataFolder; }
    void SetDataFolder(std::filesystem::path p) { m_DataFolder = std::move(p); }

    int ScreenWidth() const { return m_ScreenWidth; }
    int ScreenHeight() const { return m_ScreenHeight; }
    void SetScreenSize(int w, int h)
    {
        m_ScreenWidth = w;
        m_ScreenHeight = h;
    }

    bool KeepScreenAwake() const { return m_KeepScreenAwake; }
    void SetKeepScreenAwake(bool on) { m_KeepScreenAwake = on; }

private:
    std::string m_Identifier;
    int m_LanguageCode = DeviceLanguage::kEnglish;
    PlatformKind m_Platform = PlatformKind::Linux;
    std::filesystem::path m_DataFolder;
    int m_ScreenWidth = 1280, m_ScreenHeight = 720;
    bool m_KeepScreenAwake = false;
};

// "ko_KR.UTF-8" -> 23, "zh_TW" -> 41, "C" -> English; unknown languages -> 42.
int LanguageCodeFromLocale(std::string_view locale);
// The locale the user asked for: LC_ALL, then LC_MESSAGES, then LANG.
std::string SystemLocaleName();

// $XDG_DATA_HOME/mossgrove, else ~/.local/share/mossgrove; empty when neither can be known.
std::filesystem::path DefaultDataFolder();
// Creates the folder when missing and proves it writable; on failure `error` says why.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error);

// A stable identifier for this machine: a digest of /etc/machine-id (never the raw id), else one made
// at random and kept in the data folder.
std::string MachineDeviceIdentifier(const std::filesystem::path& dataFolder);

}  // namespace mg
