/*
 * Loads the tank set from its two resources and writes the files made from it. LoadTankSet checks
 * the catalogue, reads the descriptions against it and builds one model for each description;
 * WriteTankContent then paints, exports and templates them, followed by the enemy variants. The
 * two vectors of TankSet run in step: index i means the same tank in both. WriteTankContent counts
 * on the checks made while loading, so it should get a set for which LoadTankSet returned true.
 */
#include "tools/contentgen/gen/TankContent.h"

#include "core/TankData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tools/contentgen/gen/Livery.h"
#include "tools/contentgen/gen/Markings.h"
#include "tools/contentgen/gen/OutputFiles.h"
#include "tools/contentgen/gen/TankTemplates.h"
#include "core/ContentNames.h"

namespace mg::content {

// A linear search by exact name. The pointer leads into the vector, so it is valid only until
// `descs` changes.
const TankDesc* TankSet::Find(std::string_view name) const
{
    for (const TankDesc& d : descs)
        if (d.name == name)
            return &d;
    return nullptr;
}

// Finds the name in `descs` and uses its index in `models`, so both vectors must be filled and in
// the same order.
const TankModel* TankSet::Model(std::string_view name) const
{
    for (size_t i = 0; i < descs.size(); ++i)
        if (descs[i].name == name)
            return &models[i];
    return nullptr;
}

// Stops at the first problem and puts it in `error`. `out` is complete only when the result is
// true, as the descriptions are stored before the later checks run.
bool LoadTankSet(const Resources& resources, TankSet& out, std::string& error)
{
    const std::optional<std::string> xml = resources.LoadText("tank_data");
    const std::optional<std::string> json = resources.LoadText("Content/Tanks");
    if (!xml || !json) {
        error = !xml ? "the catalogue \"tank_data\" is missing" : "the descriptions \"Content/Tanks\" are missing";
        return false;
    }
    TankData data;
    if (!data.Load(*xml, "tank_data.xml", error))
        return false;
    std::vector<CatalogueEntry> catalogue;
    for (const TankStats& s : data.GetList()) {
        // The pointers are tested before strName is read through, and the message uses the number
        // because the name may be absent.
        if (!s.strName || !s.strModel || !s.strPicture || s.strName->empty()) {
            error = "tank_data: tank " + std::to_string(s.nID) + " lacks a name, model or picture";
            return false;
        }
        // The name is used to build the resource paths on writing. A tank called "fox_2" is
        // refused here.
        if (*s.strModel != *s.strName || s.strName->find('_') != std::string::npos) {
            error = "tank_data: tank " + *s.strName + ": the model must be the tank's name, without \"_\"";
            return false;
        }
        catalogue.push_back({*s.strName, *s.strPicture, s.nType, s.nLevel, s.nBill == 1});
    }
    if (!LoadTankDescs(*json, catalogue, out.descs, error))
        return false;
    // The description reader takes any text as an emblem, so the name is checked here.
    for (const TankDesc& d : out.descs)
        if (!IsEmblem(d.scheme.emblem)) {
            error = "tanks." + d.name + ".scheme: no emblem called \"" + d.scheme.emblem + "\"";
            return false;
        }
    // Rebuilt in the order of `descs`, which keeps the shared index valid.
    out.models.clear();
    for (const TankDesc& d : out.descs)
        out.models.push_back(BuildTank(d));
    // WriteTankContent dereferences Find for these names, so a missing one has to stop the load.
    for (std::string_view enemy : kEnemyModels)
        if (!out.Find(enemy)) {
            error = "enemy type model \"" + std::string(enemy) + "\" is not in the catalogue";
            return false;
        }
    return true;
}

// `ok &=` still makes the call after an earlier failure, so one bad file doesn't hold back the
// rest; the result is true only if every write succeeded.
bool WriteTankContent(OutputFiles& out, const TankSet& set)
{
    bool ok = out.WritePng(std::string(kTrackTexture) + ".png", PaintTrackTexture());
    ok &= out.WritePng(std::string(kMarkingsTexture) + ".png", PaintMarkings());
    for (size_t i = 0; i < set.descs.size(); ++i) {
        const TankDesc& d = set.descs[i];
        const TankModel& m = set.models[i];
        ok &= WriteTankMeshes(out, d, m);
        ok &= out.WritePng(LiveryPath(d.name, false) + ".png", PaintLivery(d.scheme, d.seed));
        ok &= out.Write(ContentNames::LobbyTemplatePath(d.name) + ".json", LobbyTemplate(d, m));
        ok &= out.Write(ContentNames::PlayerTemplatePath(d.name) + ".json", PlayerTemplate(d, m));
        ok &= out.Write(ContentNames::FriendTemplatePath(d.name) + ".json", FriendTemplate(d, m));
        ok &= out.Write(ContentNames::WreckTemplatePath(d.name) + ".json", WreckTemplate(d, m));
    }
    ok &= out.Write(std::string(ContentNames::NAVIGATOR_TEMPLATE) + ".json", NavigatorTemplate(set.models));
    // The type is the position in kEnemyModels. It picks the tank to copy, names the template and
    // varies the number and seed of the livery.
    for (int type = 0; type < int(kEnemyModels.size()); ++type) {
        const TankDesc& own = *set.Find(kEnemyModels[size_t(type)]);
        const TankDesc enemy = EnemyLivery(own, type);
        // Same shapes, so the shared meshes serve; only the markings and the paint differ.
        const TankModel enemyModel = BuildTank(enemy);
        ok &= WriteEnemyMarkings(out, enemy, enemyModel);
        ok &= out.WritePng(LiveryPath(own.name, true) + ".png", PaintLivery(enemy.scheme, enemy.seed));
        ok &= out.Write(ContentNames::EnemyTemplatePath(type) + ".json", EnemyTemplate(enemy, enemyModel, type));
    }
    if (!ok)
        LogError("contentgen: some tank resources could not be written");
    return ok;
}

}  // namespace mg::content
