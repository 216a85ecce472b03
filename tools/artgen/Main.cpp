// mossgrove-artgen <out dir> [--fonts DIR] [--dump DIR [--only PREFIX]]
// mossgrove-artgen --icons DIR
// Draws the interface art into <out dir>/UI: Atlas.png and Atlas.json, the loading pictures under
// Loading/, and ContactSheet.png for review. --dump also writes every sprite as its own PNG;
// with --only, just the sprites whose names start with PREFIX are drawn and dumped (for artists).
// --icons draws only the desktop icon, as DIR/<N>x<N>/apps/mossgrove.png.
#include "platform/engine/Log.h"
#include "tools/artgen/AppIcon.h"
#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/Scenery.h"
#include "tools/artgen/SpriteDef.h"
#include "core/SpriteNames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace mg::art;

namespace {

// Turns the command line into one of three runs: the desktop icon alone, a dump of chosen sprites,
// or the full art set. The full run gathers the sprite definitions, checks their names, draws and
// converts each sprite, packs the atlas, paints the loading pictures and finally lays out the
// contact sheet. Sheet items point into the vector of finished bitmaps, so that vector must never
// reallocate while they are in use. A failed step ends the run with a non-zero exit code, and
// files written before it stay on disk.
struct Options {
    // An empty path means the option was not given; fonts alone has a default.
    fs::path out, fonts = "/usr/share/fonts/truetype/nanum", dump, icons;
    std::string only;
};

bool ParseOptions(int argc, char** argv, Options& o)
{
    // An option that lacks its value falls through to the final else, as does a second output
    // folder, so both end in the usage text.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--fonts" || a == "--dump") && i + 1 < argc)
            (a == "--fonts" ? o.fonts : o.dump) = argv[++i];
        else if (a == "--icons" && i + 1 < argc)
            o.icons = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            o.only = argv[++i];
        else if (!a.empty() && a[0] != '-' && o.out.empty())
            o.out = a;
        else
            return false;
    }
    if (!o.icons.empty())
        return o.out.empty() && o.dump.empty();
    // A filter needs somewhere to dump to: --only hud_ without --dump is refused.
    return !o.out.empty() && (o.only.empty() || !o.dump.empty());
}

// std::ofstream creates no folders, so the parent must already exist. Both callers write a PNG
// into the same folder just before.
bool WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        mg::LogError("cannot write ", file.string());
        return false;
    }
    return true;
}

// The drawn list and the published names must agree, or code would ask for sprites that are not there.
bool SameNames(const SpriteList& list)
{
    std::set<std::string> drawn, published(mg::sprite::AtlasSprites.begin(), mg::sprite::AtlasSprites.end());
    bool ok = true;
    // insert reports false in second for a name already present, which is how a duplicate shows
    // up. Checking carries on after an error, so one run lists every mismatch.
    for (const SpriteDef& d : list)
        if (!drawn.insert(d.name).second) {
            mg::LogError("sprite ", d.name, " is drawn twice");
            ok = false;
        }
    for (const auto& n : published)
        if (!drawn.count(n)) {
            mg::LogError("sprite ", n, " is listed but not drawn");
            ok = false;
        }
    for (const auto& n : drawn)
        if (!published.count(n)) {
            mg::LogError("sprite ", n, " is drawn but not listed in SpriteNames.h");
            ok = false;
        }
    return ok;
}

// The order of these calls is the order in which sprites are drawn, handed to PackAtlas and placed
// on the contact sheet.
SpriteList AllSprites()
{
    SpriteList list;
    AddWidgetSprites(list);
    AddIconSprites(list);
    AddMenuIconSprites(list);
    AddCurrencySprites(list);
    AddStoreSprites(list);
    AddItemSprites(list);
    AddPieceSprites(list);
    AddBoxSprites(list);
    AddBattleSprites(list);
    AddHudSprites(list);
    AddCampaignSprites(list);
    return list;
}

// Appends to the caller's bitmaps, and main depends on that: it later finds picture i at
// list.size() + i. The caller must have reserved the room beforehand.
bool WriteLoadingPictures(const fs::path& ui, std::vector<Bitmap>& pictures)
{
    for (size_t i = 0; i < mg::sprite::Loading.size(); ++i) {
        const std::string name(mg::sprite::Loading[i]);
        Bitmap& picture = pictures.emplace_back(1280, 720);
        PaintScene(picture, ThemeOf(int(i)), Framing::Loading);
        if (!WritePng(ui / "Loading" / (name + ".png"), ToRgba8(picture, true)) ||
            !WriteText(ui / "Loading" / (name + ".json"), SingleSpriteJson(name, 1280, 720)))
            return false;
    }
    return true;
}

// Returns the process exit code, not a success flag: 0 when all is written, 1 at the first
// failure.
int DumpOnly(const Options& options, const SpriteList& list, const Fonts& fonts)
{
    std::vector<Bitmap> pictures;
    // Sheet items keep the address of their bitmap. Reserving for the whole list, the most that
    // can match, stops emplace_back from moving bitmaps already pointed to.
    pictures.reserve(list.size());
    std::vector<SheetItem> sheet;
    // Several prefixes may be given, separated by commas.
    const auto wanted = [&](const std::string& name) {
        for (size_t at = 0; at <= options.only.size();) {
            // With "hud_,ui_item" the first pass tests the 4 characters before the comma, the
            // second starts at 5. find then returns npos, which min cuts to the length 12, and the
            // loop ends at 13.
            const size_t comma = std::min(options.only.find(',', at), options.only.size());
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a starts-with test.
            if (name.rfind(options.only.substr(at, comma - at), 0) == 0)
                return true;
            at = comma + 1;
        }
        return false;
    };
    for (const SpriteDef& d : list) {
        if (!wanted(d.name))
            continue;
        Bitmap& b = pictures.emplace_back(d.width, d.height);
        d.draw(b, fonts);
        sheet.push_back({d.name, &b, d.border});
        if (!WritePng(options.dump / (d.name + ".png"), ToRgba8(b, d.border == glm::ivec4(0))))
            return 1;
    }
    // The bare text loading_ is what gets tested, so a prefix such as load selects all the loading
    // pictures together. They are dumped but do not join the preview sheet.
    if (wanted("loading_")) {
        for (size_t i = 0; i < mg::sprite::Loading.size(); ++i) {
            Bitmap picture(1280, 720);
            PaintScene(picture, ThemeOf(int(i)), Framing::Loading);
            if (!WritePng(options.dump / (std::string(mg::sprite::Loading[i]) + ".png"), ToRgba8(picture, true)))
                return 1;
        }
    }
    return WritePng(options.dump / "preview.png", ToRgba8(ContactSheet(sheet, fonts.regular), false)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: mossgrove-artgen <out dir> [--fonts DIR] [--dump DIR [--only PREFIX]]\n"
                     "       mossgrove-artgen --icons DIR\n");
        return 2;
    }
    // Handled before any font is opened, so icons can be made on a machine without the Nanum
    // fonts.
    if (!options.icons.empty())
        return WriteAppIcons(options.icons, "mossgrove") ? 0 : 1;
    const auto start = std::chrono::steady_clock::now();
    const auto bold = FontFace::Open(options.fonts / "NanumSquareRoundB.ttf");
    const auto regular = FontFace::Open(options.fonts / "NanumGothic.ttf");
    if (!bold || !regular) {
        mg::LogError("artgen needs the Nanum fonts (fonts-nanum, installed by scripts/bootstrap)");
        return 1;
    }
    // Fonts carries plain pointers; bold and regular keep the faces alive and must outlast all
    // drawing.
    const Fonts fonts{bold.get(), regular.get()};
    const SpriteList list = AllSprites();
    // Leaves before the name check, so a partial dump works even while the drawn and published
    // names differ.
    if (!options.only.empty())
        return DumpOnly(options, list, fonts);
    // Checked before anything is drawn, so a mismatch costs no drawing time and leaves earlier
    // output untouched.
    if (!SameNames(list))
        return 1;

    std::vector<Bitmap> pictures;
    // Room for sprites and loading pictures alike: WriteLoadingPictures adds to this vector while
    // the sheet already points into it, and a reallocation would leave those pointers dangling.
    pictures.reserve(list.size() + mg::sprite::Loading.size());
    std::vector<AtlasEntry> entries;
    std::vector<SheetItem> sheet;
    for (const SpriteDef& d : list) {
        Bitmap& b = pictures.emplace_back(d.width, d.height);
        d.draw(b, fonts);
        // Stretched centres would smear a dither pattern; sliced sprites go out plain.
        entries.push_back({d.name, ToRgba8(b, d.border == glm::ivec4(0)), d.border});
        sheet.push_back({d.name, &b, d.border});
        // Reuses the image converted for the atlas, so the dumped PNG has the same pixels as the
        // atlas entry.
        if (!options.dump.empty() && !WritePng(options.dump / (d.name + ".png"), entries.back().image))
            return 1;
    }
    const auto atlas = PackAtlas(entries, 2);
    const fs::path ui = options.out / "UI";
    if (!atlas || !WritePng(ui / "Atlas.png", atlas->image) || !WriteText(ui / "Atlas.json", atlas->json))
        return 1;
    if (!WriteLoadingPictures(ui, pictures))
        return 1;
    // Loading pictures follow the sprites in the vector, hence the offset by list.size(). They are
    // added here, once all of them exist.
    for (size_t i = 0; i < mg::sprite::Loading.size(); ++i)
        sheet.push_back({std::string(mg::sprite::Loading[i]), &pictures[list.size() + i], {}});
    // Only for review: quick to write matters more than size.
    if (!WritePng(ui / "ContactSheet.png", ToRgba8(ContactSheet(sheet, regular.get()), false), true))
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mg::LogInfo("artgen: ", list.size(), " sprites in a ", atlas->image.width, "x", atlas->image.height, " atlas and ",
                mg::sprite::Loading.size(), " loading pictures, ", seconds, " s");
    return 0;
}
