#pragma once
// Input replays of scripted battles. `--record FILE` writes, one JSON line each: a header (the build,
// seed, device, start time, the battle's world with a fingerprint of its layout, and the save's
// bytes), each script command with the frame it started in, each frame's input events, the state
// hash every 60 frames, and at the end the battle line. `--replay FILE` plays it again on those
// settings in a data folder of its own, feeding only the recorded input, compares the hashes and the
// last line, and names the first frame that differs.
#include "platform/engine/Clock.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {
class Resources;
}

struct RecordHeader {
    std::string build;
    uint64_t seed = 0;
    std::string deviceId;
    int language = 0;
    int width = 0, height = 0;
    mg::CivilTime start;
    std::string world, worldPrint;
    std::optional<std::string> save;  // the bytes of mg.bin as the run found it
};

struct BattleRecording {
    RecordHeader header;
    std::vector<std::pair<int64_t, std::string>> commands;  // frame, line
    std::map<int64_t, std::vector<mg::InputEvent>> events;
    std::map<int64_t, std::string> hashes;
    int64_t endFrame = 0;
    std::string endLine;
};

// This program's build: its release and the linker's build id.
std::string ProgramBuild();
// A world's layout as these resources hold it; empty when it has none.
std::string WorldPrint(const mg::Resources& resources, std::string_view world);

// The file's lines, one at a time.
std::string HeaderLine(const RecordHeader& header);
std::string CommandEntry(int64_t frame, std::string_view command);
std::string EventsEntry(int64_t frame, const std::vector<mg::InputEvent>& events);
std::string HashEntry(int64_t frame, std::string_view hash);
std::string EndEntry(int64_t frame, std::string_view battleLine);

// A whole file; false with `error` naming the line for a damaged or cut-off one.
bool ParseRecording(std::string_view text, BattleRecording& out, std::string& error);
