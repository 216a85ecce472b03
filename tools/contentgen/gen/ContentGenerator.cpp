/*
 * Runs the build stages in a fixed order: load the tank set, write tank content, render one
 * picture per tank and pack them, write the worlds, then make the optional review sheets. One
 * ContentSession serves the whole run and reads the same output folder that the stages write to,
 * which is why its caches are dropped before rendering. GL is optional: without it the tank
 * pictures fall back to software, while the lobby and world shots are skipped.
 */
#include "tools/contentgen/gen/ContentGenerator.h"

#include "platform/engine/Log.h"
#include "tools/contentgen/gen/ContactSheet.h"
#include "tools/contentgen/gen/ContentSession.h"
#include "tools/contentgen/gen/LobbyShots.h"
#include "tools/contentgen/gen/OffscreenRenderer.h"
#include "tools/contentgen/gen/OutputFiles.h"
#include "tools/contentgen/gen/TankContent.h"
#include "tools/contentgen/gen/TankPictures.h"
#include "tools/contentgen/gen/TankTemplates.h"
#include "core/ContentNames.h"
#include "tools/contentgen/gen/WorldContent.h"

#include <algorithm>
#include <chrono>

namespace mg::content {
namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string ClassCaption(const TankDesc& d)
{
    return d.name + "  " + std::string(ClassName(d.tankClass)) + " T" + std::to_string(d.tier);
}

}  // namespace

int RunGenerator(const GeneratorOptions& opt)
{
    const auto start = std::chrono::steady_clock::now();
    OutputFiles out(opt.output);
    ContentSession session(opt.sourceResources, opt.output);
    TankSet tanks;
    std::string error;
    // The set is loaded even when the tank stage is off, since pictures, worlds and sheets all
    // work from it.
    if (!LoadTankSet(session.GetResources(), tanks, error)) {
        LogError("contentgen: ", error);
        return 1;
    }
    if (opt.tanks)
        WriteTankContent(out, tanks);
    // Each of these times counts from the start of the run, so a stage's own cost is the
    // difference between two log lines.
    LogInfo("contentgen: tanks in ", Seconds(start), " s");

    std::unique_ptr<OffscreenRenderer> gl;
    // Sheets need rendered pictures too, so asking for shots alone is enough to want GL.
    const bool wantGl = (opt.pictures || !opt.shots.empty()) && !opt.softwarePictures;
    if (wantGl) {
        std::string why;
        gl = OffscreenRenderer::Create(why);
        if (!gl)
            LogWarn("contentgen: ", why, "; tank pictures come from the software rasterizer");
    }
    std::vector<TankPicture> pictures;
    if (opt.pictures || !opt.shots.empty()) {
        // The tank stage may just have rewritten files that the session already holds in its
        // caches.
        session.ForgetCaches();
        // Pushed in the order of tanks.descs, because the contact sheet below pairs pictures[i]
        // with descs[i] by index.
        for (size_t i = 0; i < tanks.descs.size(); ++i)
            pictures.push_back(
                {tanks.descs[i].picture, RenderTankPicture(gl.get(), session, tanks.descs[i], tanks.models[i])});
    }
    if (opt.pictures)
        WritePictureAtlas(out, pictures);
    LogInfo("contentgen: pictures in ", Seconds(start), " s");

    if (opt.worlds)
        WriteWorldContent(out, session, tanks);
    LogInfo("contentgen: worlds in ", Seconds(start), " s");

    // A named view replaces the full set of sheets: four pictures of one tank in two columns, then
    // the run ends.
    if (!opt.shots.empty() && !opt.view.empty()) {
        OutputFiles shots(opt.shots);
        const TankDesc* d = tanks.Find(opt.view);
        if (!d) {
            LogError("contentgen: no tank called ", opt.view);
            return 1;
        }
        session.ForgetCaches();
        std::vector<SheetEntry> views;
        const float sides[4][2] = {{38, 22}, {90, 8}, {215, 30}, {0, 70}};
        for (const auto& v : sides)
            views.push_back(
                {RenderTankView(gl.get(), session, *d, *tanks.Model(opt.view), v[0], v[1], 800, 500), d->name});
        shots.WritePng("view_" + d->name + ".png", MakeContactSheet(views, 2));
        return 0;
    }
    if (!opt.shots.empty()) {
        // A separate writer, so review files do not enter the written and unchanged counts logged
        // at the end.
        OutputFiles shots(opt.shots);
        std::vector<SheetEntry> sheet;
        for (size_t i = 0; i < pictures.size(); ++i)
            sheet.push_back({pictures[i].image, ClassCaption(tanks.descs[i])});
        shots.WritePng("tanks_contact_sheet.png", MakeContactSheet(sheet, 6));
        // Large views of every model, to judge the detail.
        session.ForgetCaches();
        std::vector<SheetEntry> large;
        for (size_t i = 0; i < tanks.descs.size(); ++i)
            large.push_back({RenderTankPicture(gl.get(), session, tanks.descs[i], tanks.models[i], 640, 400),
                             ClassCaption(tanks.descs[i])});
        // Six to a sheet, numbered from 1: 14 tanks give first = 0, 6 and 12, so tanks_large_3.png
        // holds the last two.
        for (size_t first = 0; first < large.size(); first += 6)
            shots.WritePng(
                "tanks_large_" + std::to_string(first / 6 + 1) + ".png",
                MakeContactSheet({large.begin() + long(first), large.begin() + long(std::min(first + 6, large.size()))},
                                 3));
        std::vector<SheetEntry> enemies;
        for (int type = 0; type < int(kEnemyModels.size()); ++type) {
            // Every name in kEnemyModels has to be in the loaded set, as both lookups are
            // dereferenced at once.
            const std::string model(kEnemyModels[size_t(type)]);
            enemies.push_back({RenderTankView(gl.get(), session, *tanks.Find(model), *tanks.Model(model), 38.0f, 24.0f,
                                              480, 300, ContentNames::EnemyTemplatePath(type)),
                               "Enemy " + std::to_string(type) + ": " + model});
        }
        shots.WritePng("tanks_enemies.png", MakeContactSheet(enemies, 4));
        if (gl) {
            // In the order of the poses in RenderLobbyPoses, one name for each. When the model's
            // template cannot be instantiated no views come back, and the sheet is a single pixel.
            const char* names[5] = {"default", "cannon", "turret", "armor", "engine"};
            for (const char* model : {"Sproutling", "Oldgrowth"}) {
                std::vector<SheetEntry> poses;
                const std::vector<Image> views = RenderLobbyPoses(*gl, session, model, 640, 360);
                for (size_t i = 0; i < views.size(); ++i)
                    poses.push_back({views[i], std::string(model) + " " + names[i]});
                shots.WritePng(std::string("lobby_") + model + ".png", MakeContactSheet(poses, 3));
            }
        }
        if (gl)
            WriteWorldShots(shots, session, *gl);
    }
    LogInfo("contentgen: ", out.Written(), " files written, ", out.Unchanged(), " unchanged, in ", Seconds(start),
            " s");
    return out.Failed() ? 1 : 0;
}

}  // namespace mg::content
