/*
 * Turns a battle recording into JSON lines and back. The line builders each return one line
 * without its newline, and ParseRecording splits a whole text, sends the first line to HeaderOf
 * and the rest to EntryOf, and insists on a closing end line. Writer and reader agree on keys and
 * array positions only by convention, so a change to one side needs the same change on the other.
 * ProgramBuild and WorldPrint supply identifying strings for the header.
 */
#include "app/BattleRecording.h"

#include "core/Base64.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/nav/NavHash.h"

#include "MossgroveVersion.h"

#include <nlohmann/json.hpp>

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace {

using Json = nlohmann::ordered_json;

// HeaderOf refuses a header with any other number, so raising this shuts out recordings made
// before.
constexpr int FORMAT = 1;
// EventOf refuses types above this, so an enumerator added after Composition could be written but
// not read back until this moves.
constexpr int LAST_EVENT_TYPE = static_cast<int>(mg::InputEvent::Type::Composition);

// The GNU build-id note of the main program, in hex; empty when the linker wrote none.
int ReadBuildId(dl_phdr_info* info, size_t, void* out)
{
    auto& hex = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE)
            continue;
        // Segment addresses are relative to where the program was loaded, hence the added base.
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const unsigned char* name = p + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to 4 bytes, while the sizes in the note leave
            // the padding out: a 5-byte name takes (5 + 3) & ~3 = 8 bytes.
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            // The name size of 4 counts the terminating zero of "GNU", which memcmp compares as
            // well.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                for (unsigned k = 0; k < note->n_descsz; ++k) {
                    char byte[3];
                    std::snprintf(byte, sizeof byte, "%02x", desc[k]);
                    hex += byte;
                }
                return 1;
            }
            p = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;  // the first entry is the program itself
}

Json EventJson(const mg::InputEvent& e)
{
    // The position in this array is the format: EventOf reads the same nine slots by index. Finite
    // floats survive the trip exactly, as they are printed with enough digits to read back the
    // same value.
    return Json::array(
        {static_cast<int>(e.type), e.name, e.id, e.code, e.position.x, e.position.y, e.delta.x, e.delta.y, e.value});
}

bool EventOf(const Json& j, mg::InputEvent& e)
{
    if (!j.is_array() || j.size() != 9 || !j[0].is_number_integer() || !j[1].is_string() || !j[2].is_number_integer() ||
        !j[3].is_number_integer())
        return false;
    for (size_t i = 4; i < 9; ++i)
        if (!j[i].is_number())
            return false;
    // The range is checked before the cast, so no number outside the enum's known span becomes a
    // Type.
    const int type = j[0].get<int>();
    if (type < 0 || type > LAST_EVENT_TYPE)
        return false;
    e = mg::InputEvent(static_cast<mg::InputEvent::Type>(type), j[1].get<std::string>(), j[2].get<int64_t>(),
                       j[3].get<int32_t>(), {j[4].get<float>(), j[5].get<float>()}, j[8].get<float>());
    // The constructor takes slots 4, 5 and 8; the delta from slots 6 and 7 has to be set
    // afterwards.
    e.delta = {j[6].get<float>(), j[7].get<float>()};
    return true;
}

bool HeaderOf(const Json& j, RecordHeader& h)
{
    if (!j.is_object() || j.value("format", 0) != FORMAT)
        return false;
    const Json& device = j.value("device", Json::object());
    const Json& start = j.value("start", Json::array());
    if (!j["build"].is_string() || !j["seed"].is_number_unsigned() || !device["id"].is_string() ||
        !device["language"].is_number_integer() || !device["screen"].is_array() || device["screen"].size() != 2 ||
        !start.is_array() || start.size() != 6 || !j["world"].is_string() || !j["worldPrint"].is_string())
        return false;
    h.build = j["build"];
    h.seed = j["seed"];
    h.deviceId = device["id"];
    h.language = device["language"];
    h.width = device["screen"][0];
    h.height = device["screen"][1];
    h.start = {start[0], start[1], start[2], start[3], start[4], start[5]};
    h.world = j["world"];
    h.worldPrint = j["worldPrint"];
    // A null save means the run found none and leaves h.save unset; a string must decode as
    // Base64, and any other type is refused.
    if (j["save"].is_string()) {
        std::string bytes;
        if (!Base64Decode(j["save"].get<std::string>(), bytes))
            return false;
        h.save = std::move(bytes);
    } else if (!j["save"].is_null()) {
        return false;
    }
    return true;
}

// One body line into `out`; false when it is none of the kinds or out of order.
bool EntryOf(const Json& j, int64_t& lastFrame, BattleRecording& out)
{
    if (!j.is_object())
        return false;
    const bool bEnd = j.contains("end");
    const Json& frame = bEnd ? j["end"] : j.value("frame", Json());
    // Frames may repeat but not go back, since one frame can have commands, events and a hash on
    // separate lines. A line without "frame" yields null here and fails the integer test.
    if (!frame.is_number_integer() || frame.get<int64_t>() < lastFrame)
        return false;
    lastFrame = frame;
    if (bEnd) {
        if (!j["line"].is_string())
            return false;
        out.endFrame = lastFrame;
        out.endLine = j["line"];
        return true;
    }
    if (j.contains("command") && j["command"].is_string()) {
        out.commands.emplace_back(lastFrame, j["command"]);
        return true;
    }
    if (j.contains("hash") && j["hash"].is_string()) {
        out.hashes[lastFrame] = j["hash"];
        return true;
    }
    if (!j.contains("events") || !j["events"].is_array())
        return false;
    // Two event lines of one frame add up in order, whereas a second hash of a frame replaces the
    // first.
    auto& events = out.events[lastFrame];
    for (const Json& e : j["events"])
        if (!EventOf(e, events.emplace_back()))
            return false;
    return true;
}

}  // namespace

std::string ProgramBuild()
{
    std::string id;
    dl_iterate_phdr(ReadBuildId, &id);
    return mg::Str(MG_VERSION, " ", id.empty() ? "unknown" : id);
}

std::string WorldPrint(const mg::Resources& resources, std::string_view world)
{
    // The print covers the scene text as loaded, so a change of formatting alone counts as a
    // different layout.
    const auto text = resources.LoadText(mg::Str("Scenes/", world));
    if (!text)
        return {};
    mg::NavHash h;
    h.Add(text->data(), text->size());
    // Sixteen hex digits, zero-padded, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.Value()));
    return hex;
}

std::string HeaderLine(const RecordHeader& h)
{
    const mg::CivilTime& t = h.start;
    // The ordered Json type keeps the keys in the order listed here. The lists of plain numbers
    // become arrays, the lists of key and value pairs objects.
    Json j = {{"format", FORMAT},
              {"build", h.build},
              {"seed", h.seed},
              {"device", {{"id", h.deviceId}, {"language", h.language}, {"screen", {h.width, h.height}}}},
              {"start", {t.year, t.month, t.day, t.hour, t.minute, t.second}},
              {"world", h.world},
              {"worldPrint", h.worldPrint},
              {"save", h.save ? Json(Base64Encode(*h.save)) : Json()}};
    return Json{{"record", j}}.dump();
}

std::string CommandEntry(int64_t frame, std::string_view command)
{
    return Json{{"frame", frame}, {"command", command}}.dump();
}

std::string EventsEntry(int64_t frame, const std::vector<mg::InputEvent>& events)
{
    Json list = Json::array();
    for (const mg::InputEvent& e : events)
        list.push_back(EventJson(e));
    // Input text may hold invalid UTF-8, on which a plain dump() throws; `replace` writes a
    // substitute character instead. The indent of -1 keeps the entry on one line, which the parser
    // relies on.
    return Json{{"frame", frame}, {"events", list}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string HashEntry(int64_t frame, std::string_view hash) { return Json{{"frame", frame}, {"hash", hash}}.dump(); }

std::string EndEntry(int64_t frame, std::string_view battleLine)
{
    return Json{{"end", frame}, {"line", battleLine}}.dump();
}

bool ParseRecording(std::string_view text, BattleRecording& out, std::string& error)
{
    // Starts from an empty recording; after a failure `out` may hold the lines read up to then.
    out = BattleRecording{};
    int number = 0;
    int64_t lastFrame = 0;
    bool bHeader = false, bEnd = false;
    while (!text.empty()) {
        ++number;
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        // A last line without a newline is still read, and a final newline adds no empty line.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (bEnd) {
            error = mg::Str("line ", number, ": more after the end");
            return false;
        }
        // With exceptions off, bad JSON gives a discarded value, which is no object and so fails
        // below. A blank line ends the same way.
        const Json j = Json::parse(line, nullptr, false);
        const bool ok = bHeader ? EntryOf(j, lastFrame, out)
                                : j.is_object() && j.contains("record") && HeaderOf(j["record"], out.header);
        if (!ok) {
            error = mg::Str("line ", number, ": damaged");
            return false;
        }
        bHeader = true;
        bEnd = j.contains("end");
    }
    if (!bHeader) {
        error = "empty";
        return false;
    }
    if (!bEnd) {
        error = "cut off: it has no end";
        return false;
    }
    return true;
}
