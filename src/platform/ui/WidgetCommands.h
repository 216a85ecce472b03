#pragma once
// The widget kit's automation commands (the same for `--script FILE` and the C++ test driver). NAME is
// an object name or path as in WidgetLookup.h; TEXT is the rest of the line, spaces kept.
//
// Widgets: press NAME, hold NAME, release NAME, slider NAME VALUE, type NAME TEXT,
//   until-visible NAME [TIMEOUT], until-hidden NAME [TIMEOUT], until-text NAME TEXT (10 s),
//   expect-text NAME TEXT, expect-visible NAME, expect-hidden NAME, expect-enabled NAME,
//   expect-disabled NAME, expect-sprite NAME SPRITE
// Input: touch [X Y], drag NAME DX DY, key KEY down|up, axis NAME VALUE|release, button NAME down|up,
//   pad AREA X Y PHASE, until-pad AREA PHASE [TIMEOUT]
// Capture: dump, screenshot FILE, expect-sound CLIP
namespace mg {

class CommandTable;

// Registers all of the above (the input and capture commands too).
void RegisterWidgetCommands(CommandTable& table);
void RegisterInputCommands(CommandTable& table);
void RegisterCaptureCommands(CommandTable& table);

}  // namespace mg
