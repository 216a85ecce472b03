// Checks the art the build drew into <build>/resources against what the game will ask of it.
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/SpriteAtlas.h"
#include "tests/support/TestSupport.h"
#include "core/SpriteNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const mg::Resources& Generated()
{
    // Built on the first call and then shared by the tests in this program.
    static const mg::Resources resources({MG_GENERATED_RESOURCES});
    return resources;
}

// Null when the build's atlas is missing or unreadable.
const mg::SpriteAtlas* LoadedAtlas()
{
    // Loaded once, and a failed load is remembered as well. Each test asserts the pointer itself,
    // so each reports the missing atlas instead of dereferencing null.
    static const auto atlas = mg::SpriteAtlas::Load(Generated(), mg::sprite::AtlasPath);
    return atlas.get();
}

uint8_t Alpha(const mg::Image& img, int x, int y) { return img.At(x, y).a; }

// Regions that merely touch do not overlap, because the comparisons are strict: with a from x 0
// and width 10, and b starting at x 10, the test 10 < 10 is false.
bool Overlap(const mg::SpriteRegion& a, const mg::SpriteRegion& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST(GeneratedAtlas, HoldsEveryListedSpriteAndNothingElse)
{
    const mg::SpriteAtlas* atlas = LoadedAtlas();
    ASSERT_TRUE(atlas) << "no atlas in " MG_GENERATED_RESOURCES;
    const auto& regions = atlas->Regions();
    for (std::string_view name : mg::sprite::AtlasSprites)
        EXPECT_TRUE(atlas->Contains(name)) << name;
    // The set drops repeated names, so a size below the list's reveals a duplicate.
    const std::set<std::string_view> listed(mg::sprite::AtlasSprites.begin(), mg::sprite::AtlasSprites.end());
    EXPECT_EQ(listed.size(), mg::sprite::AtlasSprites.size()) << "a name is listed twice";
    // Together with the two checks above, equal counts prove that both sides hold the same names:
    // every listed name is present, none is listed twice, and so no region is left over for an
    // unlisted one.
    EXPECT_EQ(regions.size(), listed.size());
    // Names the game's menus and battle ask for by text.
    for (const char* wanted :
         {"ui_coin_gold", "ui_coin_gem", "ui_lock_icon", "ui_attendance_check", "ui_item_armor", "ui_tankpiece_07",
          "ui_store_gold_06", "ui_store_gem_06", "ui_notify_new", "ui_box_glow", "ui_campaign_04", "result_victory",
          "result_defeat", "InGame_Icon_Gun", "InGame_Icon_Cannon"})
        EXPECT_TRUE(listed.count(wanted)) << wanted;
}

TEST(GeneratedAtlas, RegionsAreApartInsideAndPainted)
{
    const mg::SpriteAtlas* atlas = LoadedAtlas();
    ASSERT_TRUE(atlas) << "no atlas in " MG_GENERATED_RESOURCES;
    const mg::Image& img = atlas->GetTexture()->GetImage();
    // Copied into a vector so that pairs can be walked by index. Starting j at i + 1 compares each
    // pair once and never a region with itself.
    std::vector<std::pair<std::string, mg::SpriteRegion>> all(atlas->Regions().begin(), atlas->Regions().end());
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& [name, r] = all[i];
        // This has to be fatal, as the pixel loop below reads the image at these coordinates.
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= img.width && r.y + r.height <= img.height) << name;
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(Overlap(r, all[j].second)) << name << " and " << all[j].first;
        // Counts pixels with alpha above 16, so faint haze does not pass as painting. More than a
        // twentieth must count: a 100 x 100 region needs at least 501.
        int painted = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                painted += Alpha(img, x, y) > 16;
        EXPECT_GT(painted, r.width * r.height / 20) << name << " is nearly empty";
    }
}

TEST(GeneratedAtlas, EdgesRepeatIntoThePaddingSoFilteringDoesNotBleed)
{
    const mg::SpriteAtlas* atlas = LoadedAtlas();
    ASSERT_TRUE(atlas) << "no atlas in " MG_GENERATED_RESOURCES;
    const mg::Image& img = atlas->GetTexture()->GetImage();
    for (const auto& [name, r] : atlas->Regions()) {
        // Keeps the reads at x - 1 and y - 1 below from going off the image's left and top sides.
        ASSERT_TRUE(r.x >= 2 && r.y >= 2) << name;
        for (int y = r.y; y < r.y + r.height; ++y) {
            // Filtering at a sprite's edge blends in the pixel just outside it. When that pixel
            // repeats the edge, the blend gives the same colour instead of a neighbour's or a
            // transparent one.
            ASSERT_EQ(img.At(r.x - 1, y), img.At(r.x, y)) << name << " left, row " << y;
            ASSERT_EQ(img.At(r.x + r.width, y), img.At(r.x + r.width - 1, y)) << name << " right, row " << y;
        }
        for (int x = r.x; x < r.x + r.width; ++x) {
            ASSERT_EQ(img.At(x, r.y - 1), img.At(x, r.y)) << name << " top";
            ASSERT_EQ(img.At(x, r.y + r.height), img.At(x, r.y + r.height - 1)) << name << " bottom";
        }
    }
}

TEST(GeneratedAtlas, SlicedSpritesHaveRoomBetweenTheirBorders)
{
    const mg::SpriteAtlas* atlas = LoadedAtlas();
    ASSERT_TRUE(atlas) << "no atlas in " MG_GENERATED_RESOURCES;
    int sliced = 0;
    for (const auto& [name, r] : atlas->Regions()) {
        const glm::ivec4 b = r.border;
        // An all-zero border marks a sprite that is not sliced, so the border rules do not apply
        // to it.
        if (b == glm::ivec4(0))
            continue;
        ++sliced;
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.z >= 0 && b.w >= 0) << name;
        // x and z are taken from the width, y and w from the height. The comparison is strict so
        // that at least one pixel is left to stretch: borders of 20 and 20 fail on a width of 40.
        EXPECT_LT(b.x + b.z, r.width) << name;
        EXPECT_LT(b.y + b.w, r.height) << name;
    }
    // These four must have borders. The count below guards the rest, since a sprite that lost its
    // border would simply be skipped by the loop.
    for (std::string_view name :
         {mg::sprite::Panel, mg::sprite::ButtonPrimary, mg::sprite::GaugeFrame, mg::sprite::MessageBoxFrame})
        EXPECT_NE(atlas->Find(name)->border, glm::ivec4(0)) << name;
    EXPECT_GE(sliced, 30);
}

TEST(GeneratedAtlas, LargePicturesAreOpaqueAndFullSize)
{
    const mg::SpriteAtlas* atlas = LoadedAtlas();
    ASSERT_TRUE(atlas) << "no atlas in " MG_GENERATED_RESOURCES;
    for (std::string_view name : mg::sprite::Campaigns) {
        const mg::SpriteRegion* r = atlas->Find(name);
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->width, 512);
        EXPECT_EQ(r->height, 288);
        const mg::Image& img = atlas->GetTexture()->GetImage();
        // Samples every seventh pixel both ways, 74 columns by 42 rows, which finds any sizeable
        // transparent area without visiting the whole picture.
        for (int y = r->y; y < r->y + r->height; y += 7)
            for (int x = r->x; x < r->x + r->width; x += 7)
                ASSERT_EQ(Alpha(img, x, y), 255) << name;
    }
    for (std::string_view name : mg::sprite::Loading) {
        // Each loading picture has an atlas of its own, which hides the shared one inside this
        // loop. It must stay alive for the whole pass, because the region and image used below
        // belong to it.
        const auto atlas =
            mg::SpriteAtlas::Load(Generated(), std::string(mg::sprite::LoadingFolder) + std::string(name));
        ASSERT_TRUE(atlas) << name;
        const mg::SpriteRegion* r = atlas->Find(name);
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->width, 1280);
        EXPECT_EQ(r->height, 720);
        const mg::Image& img = atlas->GetTexture()->GetImage();
        for (int y = 0; y < 720; y += 9)
            for (int x = 0; x < 1280; x += 9)
                ASSERT_EQ(Alpha(img, x, y), 255) << name;
    }
}

TEST(ArtGenerator, DrawsTheSameBytesEveryRun)
{
    // Two folders and two separate processes, so output that depended on the path, the time or
    // leftover state would show up as differing bytes.
    mgtest::TempDir a, b;
    const std::string only = "ui_coin_gold,ui_box_item,ui_store_gem_06,ui_notify_new";
    for (const auto* dir : {&a, &b}) {
        const auto run = mgtest::RunProcess(mgtest::ProgramPath("mossgrove-artgen"),
                                            {dir->Path().string(), "--dump", dir->Path().string(), "--only", only});
        // Checked before the files are compared, because ReadFile gives an empty string for a
        // missing file and two missing ones would look equal.
        ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    }
    for (const char* file : {"ui_coin_gold.png", "ui_box_item.png", "ui_store_gem_06.png", "ui_notify_new.png"})
        EXPECT_EQ(mgtest::ReadFile(a / file), mgtest::ReadFile(b / file)) << file;
}

TEST(ArtGenerator, RefusesBadArgumentsAndMissingFonts)
{
    mgtest::TempDir dir;
    const auto program = mgtest::ProgramPath("mossgrove-artgen");
    // Exit code 2 stands for bad arguments: first no output folder at all, then a filter holding
    // just the start of many sprite names, which must not be taken as a match.
    EXPECT_EQ(mgtest::RunProcess(program, {}).m_nExitCode, 2);
    EXPECT_EQ(mgtest::RunProcess(program, {dir.Path().string(), "--only", "ui_"}).m_nExitCode, 2);
    // The arguments are well formed here but the font folder does not exist, hence code 1. The
    // message has to name the font package, and no atlas may be left behind.
    const auto noFonts = mgtest::RunProcess(program, {dir.Path().string(), "--fonts", (dir / "none").string()});
    EXPECT_EQ(noFonts.m_nExitCode, 1);
    EXPECT_NE(noFonts.m_strErr.find("fonts-nanum"), std::string::npos) << noFonts.m_strErr;
    EXPECT_FALSE(std::filesystem::exists(dir / "UI" / "Atlas.png"));
}

TEST(GeneratedAtlas, UnknownNamesFindNothingAndAreLoggedOnce)
{
    const mg::SpriteAtlas* atlas = LoadedAtlas();
    ASSERT_TRUE(atlas) << "no atlas in " MG_GENERATED_RESOURCES;
    // The catalogue's tank pictures come from the model renderer, not from this atlas.
    std::vector<std::string> lines;
    // The sink has to be in place before the first lookup, as that is the one expected to write
    // the line.
    mg::ScopedLogSink sink([&](mg::LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(atlas->Find("ui_tank_sproutling"), nullptr);
    // The second lookup must still return null but add no line. The atlas is shared within the
    // program, so the count of one also relies on no earlier test asking for this name.
    EXPECT_EQ(atlas->Find("ui_tank_sproutling"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ui_tank_sproutling"), std::string::npos);
}
