/*
 * Turns the program's arguments into a LaunchOptions by way of one table of flags. MakeFlags
 * builds the table, GameFlags keeps the single copy, and both ParseCommandLine and HelpText read
 * it, so a flag added there is parsed and documented at once. ParseCommandLine finds the flag,
 * settles where its value comes from and hands the text to the flag's m_Apply, which checks and
 * stores it. Parsing stops at the first refusal, and what earlier arguments stored stays in the
 * options.
 */
#include "app/CommandLine.h"

#include "platform/engine/Log.h"

#include <charconv>

namespace {

// Reads the whole text as one number, or returns false. "12x" is refused, and so are a leading
// space or plus sign, a value too large for T and, for an unsigned T, a minus sign. `out` may be
// written even on false: "12x" leaves 12 in it.
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars reports no error when it stops early, so only `ptr == end` catches trailing text
    // such as the "fps" of "60fps".
    return ec == std::errc() && ptr == end && !text.empty();
}

// Builds a flag without a value. The empty value text is the mark ParseCommandLine goes by when it
// refuses "--headless=1". The member pointer is captured by copy, so the parser stays valid after
// this call.
FlagSpec Switch(std::string name, std::string help, bool LaunchOptions::*field)
{
    return {std::move(name), "", std::move(help), [field](std::string_view, LaunchOptions& o, std::string&) {
                o.*field = true;
                return true;
            }};
}

// Builds a flag that stores its text unchanged. An empty text is refused because an empty field is
// how LaunchOptions shows that the flag was not given.
FlagSpec Text(std::string name, std::string value, std::string help, std::string LaunchOptions::*field)
{
    return {std::move(name), std::move(value), std::move(help),
            [field](std::string_view v, LaunchOptions& o, std::string& error) {
                if (v.empty()) {
                    error = "must not be empty";
                    return false;
                }
                // The view points into the caller's arguments; the copy lets the options outlive
                // them.
                o.*field = std::string(v);
                return true;
            }};
}

// The order here is the order of the help text. Parsers that fill a local first and store it last
// leave an earlier value of the option alone when they refuse a new one.
std::vector<FlagSpec> MakeFlags()
{
    std::vector<FlagSpec> flags;
    flags.push_back(Switch("--help", "show this help and exit", &LaunchOptions::m_bHelp));
    flags.push_back(Switch("--version", "show the version and exit", &LaunchOptions::m_bVersion));
    flags.push_back(Switch("--headless", "no window, GPU or sound; fixed 1/60 s frames", &LaunchOptions::m_bHeadless));
    flags.push_back(
        {"--frames", "N", "run N frames, then exit", [](std::string_view v, LaunchOptions& o, std::string& e) {
             // 0 is a real count here. "Until the game quits" is the default of -1, which cannot
             // be typed because negative numbers are refused.
             if (!ParseNumber(v, o.m_nFrames) || o.m_nFrames < 0) {
                 e = "expects a whole number of frames, 0 or more";
                 return false;
             }
             return true;
         }});
    flags.push_back(Text("--script", "FILE", "drive the game with an automation script", &LaunchOptions::m_strScript));
    flags.push_back(Text("--record", "FILE",
                         "with --script, write an input replay of its battle (offline; the script starts one)",
                         &LaunchOptions::m_strRecord));
    flags.push_back(Text("--replay", "FILE", "play an input replay headless and check it against the recording",
                         &LaunchOptions::m_strReplay));
    flags.push_back(Text("--data-dir", "DIR", "folder of the save file (default $XDG_DATA_HOME/mossgrove)",
                         &LaunchOptions::m_strDataDir));
    flags.push_back(Text("--server", "URL", "game server base URL, ending in mossgrove/", &LaunchOptions::m_strServer));
    flags.push_back(Text("--screenshot", "FILE", "write a PNG of the last frame", &LaunchOptions::m_strScreenshot));
    flags.push_back(
        {"--seed", "N", "seed of the random generator", [](std::string_view v, LaunchOptions& o, std::string& e) {
             // Unsigned and 64 bits wide, so "-1" and anything above 2^64 - 1 are refused rather
             // than wrapped.
             uint64_t seed = 0;
             if (!ParseNumber(v, seed)) {
                 e = "expects a whole number";
                 return false;
             }
             o.m_nSeed = seed;
             return true;
         }});
    flags.push_back(
        {"--device-id", "ID", "device identifier to report", [](std::string_view v, LaunchOptions& o, std::string& e) {
             if (v.empty() || v.size() > 128) {
                 e = "expects 1 to 128 characters";
                 return false;
             }
             o.m_strDeviceId = std::string(v);
             return true;
         }});
    flags.push_back({"--device-language", "CODE", "device language code (10 English, 23 Korean, ...)",
                     [](std::string_view v, LaunchOptions& o, std::string& e) {
                         int code = 0;
                         if (!ParseNumber(v, code) || code < 0 || code > 42) {
                             e = "expects a language code from 0 to 42";
                             return false;
                         }
                         o.m_nDeviceLanguage = code;
                         return true;
                     }});
    flags.push_back({"--now", "YYYY-MM-DDTHH:MM:SS", "start the local clock there",
                     [](std::string_view v, LaunchOptions& o, std::string& e) {
                         // The optional itself is the verdict: it is assigned first, then tested,
                         // so a refused text leaves it empty even if an earlier --now had filled
                         // it.
                         o.m_tNow = mg::ParseIsoDateTime(v);
                         if (!o.m_tNow)
                             e = "expects a date and time like 2026-12-23T18:00:00";
                         return o.m_tNow.has_value();
                     }});
    flags.push_back({"--screen", "WxH", "screen size the game sees (default the window's)",
                     [](std::string_view v, LaunchOptions& o, std::string& e) {
                         const size_t x = v.find('x');
                         int w = 0, h = 0;
                         // "1280x720" splits at index 4 into "1280" and "720". The npos test must
                         // come first, since npos + 1 wraps to 0 and would parse the whole text as
                         // the height. A second "x", as in "1280x720x2", fails because ParseNumber
                         // wants its text used up.
                         if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
                             !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                             e = "expects WIDTHxHEIGHT, such as 1280x720";
                             return false;
                         }
                         o.m_Screen = std::make_pair(w, h);
                         return true;
                     }});
    flags.push_back({"--fps", "N",
                     "frames per second of a windowed run (0 uncapped; default the display's refresh, else 60)",
                     [](std::string_view v, LaunchOptions& o, std::string& e) {
                         int fps = 0;
                         if (!ParseNumber(v, fps) || fps < 0 || fps > 1000) {
                             e = "expects a whole number of frames per second from 0 to 1000";
                             return false;
                         }
                         // A stored 0 (uncapped) differs from an empty option, which leaves the
                         // choice to the display's refresh rate.
                         o.m_nFps = fps;
                         return true;
                     }});
    flags.push_back({"--battle", "SPEC",
                     "start a battle after the title: campaign:S or wave:M:W, then items=I,J,.. and spawners=off",
                     [](std::string_view v, LaunchOptions& o, std::string& e) {
                         BattleSpec spec;
                         // ParseBattleSpec writes the reason into `e` itself, so there is no
                         // message to add here.
                         if (!ParseBattleSpec(v, spec, e))
                             return false;
                         o.m_Battle = spec;
                         return true;
                     }});
    flags.push_back(Switch("--verbose", "also log debug lines (every server reply)", &LaunchOptions::m_bVerbose));
    flags.push_back(Text("--view-model", "NAME",
                         "show one tank (catalogue model or template path) with an orbit camera",
                         &LaunchOptions::m_strViewModel));
    flags.push_back(Text("--view-world", "NAME", "show one battle world (World_01..World_04) with an orbit camera",
                         &LaunchOptions::m_strViewWorld));
    flags.push_back({"--view-ui", "TEMPLATE",
                     "lay an interface template (UI/InGame/ControlUI) over the viewer, World_01 unless "
                     "--view-model or --view-world names another; may be given again",
                     [](std::string_view v, LaunchOptions& o, std::string& e) {
                         if (v.empty()) {
                             e = "expects a template path";
                             return false;
                         }
                         // Appends, so each further --view-ui adds a template; repeating another
                         // flag replaces its value.
                         o.m_ViewInterfaces.emplace_back(v);
                         return true;
                     }});
    return flags;
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers into the table, such as the
// one ParseCommandLine holds, stay valid.
const std::vector<FlagSpec>& GameFlags()
{
    static const std::vector<FlagSpec> flags = MakeFlags();
    return flags;
}

// Expects the arguments without the program's name, as the first entry is already looked up as an
// option. There are no positional arguments: a bare word is an unknown option.
bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view inlineValue;
        bool hasInline = false;
        // Splits at the first "=" only, so the value may hold more of them: "--record=a=b" gives
        // the flag "--record" and the value "a=b".
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const FlagSpec* spec = nullptr;
        // Names must match in full; a shortened "--screen" for "--screenshot" would find the other
        // flag, and "--scr" finds none.
        for (const FlagSpec& f : GameFlags())
            if (f.m_strName == arg)
                spec = &f;
        if (!spec) {
            error = mg::Str("unknown option '", args[i], "' (see --help)");
            return false;
        }
        std::string_view value;
        if (!spec->m_strValue.empty()) {
            // `hasInline` rather than an empty test, so "--script=" passes on an empty value for
            // the parser to refuse instead of swallowing the next argument.
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, and the increment keeps the
                // loop from reading it again as a flag. "--frames -5" thus reaches the parser of
                // --frames, which refuses it with its own message.
                value = args[++i];
            } else {
                error = mg::Str(spec->m_strName, ": missing ", spec->m_strValue);
                return false;
            }
        } else if (hasInline) {
            error = mg::Str(spec->m_strName, " takes no value");
            return false;
        }
        std::string why;
        if (!spec->m_Apply(value, options, why)) {
            // The parser gives only the reason; the flag and the value are put in front here, as
            // in "--fps abc: expects a whole number ...".
            error = mg::Str(spec->m_strName, " ", value, ": ", why);
            return false;
        }
    }
    return true;
}

// Lays the table out in two columns, the help starting at column 34. "  --frames N" is 12
// characters long and gets 22 spaces.
std::string HelpText()
{
    std::string text = "Usage: mossgrove [options]\n\nA 3D tank battle game.\n\nOptions:\n";
    for (const FlagSpec& f : GameFlags()) {
        std::string left = "  " + f.m_strName + (f.m_strValue.empty() ? "" : " " + f.m_strValue);
        // A left part of 34 characters or more is not cut; two spaces keep it apart from its help.
        if (left.size() < 34)
            left.resize(34, ' ');
        else
            left += "  ";
        text += left + f.m_strHelp + "\n";
    }
    return text;
}
