/*
 * Registers three automation commands that observe a run: one prints the widgets, one saves the
 * screen and one checks that a sound has started. Each handler finds the system it needs when it
 * is called and returns Fail if that is absent, so the commands can be registered in runs without
 * rendering or audio. Returning Wait asks for another try in a later frame.
 */
#include "platform/audio/AudioSystem.h"
#include "platform/automation/CommandTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CommandSupport.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetCommands.h"
#include "platform/ui/WidgetDump.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace mg {

using namespace commands;

void RegisterCaptureCommands(CommandTable& table)
{
    table.Register("dump", "dump", [](CommandCall& c) {
        UiSystem* ui = Ui(c);
        if (!ui || !c.ArgCount(0, 0))
            return Step::Fail;
        for (const std::string& line : DumpWidgets(ui->Scenes()))
            std::fprintf(stdout, "%s\n", line.c_str());
        // Pushes the text out before the command counts as done, so a program reading the output
        // through a pipe need not wait for the buffer to fill.
        std::fflush(stdout);
        return Step::Done;
    });
    table.Register("screenshot", "screenshot FILE", [](CommandCall& c) {
        const Renderer* renderer = Registry::Current().Find<Renderer>();
        if (!renderer) {
            c.error = "screenshot needs rendering, and this run has none (--headless)";
            return Step::Fail;
        }
        if (c.rest.empty()) {
            c.error = "missing file name";
            return Step::Fail;
        }
        // The frame on screen now was drawn before the commands of this frame ran: take the next one.
        if (c.frames < 2)
            return Step::Wait;
        const std::filesystem::path file(c.rest);
        std::error_code ec;
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ec);
        if (!renderer->SaveScreenshot(file)) {
            c.error = Str("could not write ", file.string());
            return Step::Fail;
        }
        return Step::Done;
    });
    // "Since the last expect-sound or the start": the cursor belongs to this table's command.
    auto cursor = std::make_shared<uint64_t>(0);
    // The handler holds the cursor through a shared pointer, so copies of the handler advance the
    // same position.
    table.Register("expect-sound", "expect-sound CLIP", [cursor](CommandCall& c) {
        const AudioSystem* audio = Registry::Current().Find<AudioSystem>();
        if (!audio) {
            c.error = "no audio system in this run";
            return Step::Fail;
        }
        if (!c.ArgCount(1, 1))
            return Step::Fail;
        const std::vector<std::string> started = audio->StartedSince(*cursor);
        // Success moves the cursor past everything started so far, not just past the match: after
        // sounds A and B, expecting A also uses up B. A failed check leaves the cursor where it
        // was.
        if (std::find(started.begin(), started.end(), c.args[0]) != started.end()) {
            *cursor = audio->StartedCursor();
            return Step::Done;
        }
        std::string seen;
        // Lists at most the last eight entries. With 11 started it begins at index 3; the size
        // test keeps the unsigned subtraction from wrapping.
        for (size_t i = started.size() > 8 ? started.size() - 8 : 0; i < started.size(); ++i)
            seen += Str(seen.empty() ? "" : ", ", started[i]);
        c.error = started.empty() ? std::string("no sound started since the last check")
                                  : Str("not started; started since the last check: ", seen);
        return Step::Fail;
    });
}

}  // namespace mg
