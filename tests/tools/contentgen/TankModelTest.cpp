/*
 * Checks the path from a tank's JSON description to its meshes and its catalogue picture. The
 * description tests run without the content session and feed LoadTankDescs a two-tank catalogue,
 * once with valid overrides and then with mistakes. The model test loads the full set, rebuilds
 * one tank to compare bytes, and bounds the size of each. The picture test reads the atlas's
 * pixels for every tank in the catalogue.
 */
#include "tests/tools/contentgen/ContentFixture.h"

#include "platform/render/MeshFile.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteAtlas.h"
#include "core/TankData.h"
#include "tools/contentgen/gen/TankContent.h"
#include "tools/contentgen/gen/TankDesc.h"
#include "tools/contentgen/gen/TankModel.h"
#include "tools/contentgen/gen/TankPictures.h"

using namespace mg;
using namespace mg::content;

namespace {

// Each row gives name, picture, type, tier and the premium flag. Alpha's type 0 stands for a light
// tank, which the first test relies on when the JSON leaves Alpha out.
const std::vector<CatalogueEntry> kTwo = {{"Alpha", "ui_tank_alpha", 0, 1, false},
                                          {"Beta", "ui_tank_beta", 2, 3, true}};

}  // namespace

TEST(TankDescTest, DescriptionsOverrideTheClassDefaults)
{
    std::vector<TankDesc> out;
    std::string error;
    ASSERT_TRUE(LoadTankDescs(R"({"tanks": {"Beta": {"class": "destroyer", "gun": {"length": 5.5},
                                  "scheme": {"base": "#102030", "pattern": "digital"}}}})",
                              kTwo, out, error))
        << error;
    ASSERT_EQ(out.size(), 2u);
    // A tank the file leaves out takes its catalogue type's class.
    EXPECT_EQ(out[0].tankClass, TankClass::Light);
    EXPECT_EQ(out[1].tankClass, TankClass::Destroyer);
    EXPECT_EQ(out[1].tier, 3);
    EXPECT_FLOAT_EQ(out[1].gun.length, 5.5f);
    EXPECT_EQ(out[1].scheme.pattern, Pattern::Digital);
    // The blue byte of #102030 is 0x30, which is 48, so the channel loads as 48 / 255, about
    // 0.188.
    EXPECT_NEAR(out[1].scheme.base.b, 48.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(out[1].premium);
    // The JSON sets no trim for either tank, so this compares the defaults the loader picked.
    EXPECT_GT(out[1].scheme.trim.r, out[0].scheme.trim.r) << "premium tanks are trimmed in gold";
}

TEST(TankDescTest, MistakesInTheDescriptionsAreNamed)
{
    // Each case must fail and its message must contain the fragment beside it; the rest of the
    // wording is free to change. The misspelt "lenght" is deliberate: an unknown key has to be
    // reported with its full path, not skipped. The last case is cut off in mid-object, so it
    // fails as JSON before any tank is read.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"tanks": {"Gamma": {}}})", "\"Gamma\" is not in the catalogue"},
        {R"({"tanks": {"Alpha": {"hull": {"lenght": 6}}}})", "tanks.Alpha.hull: unknown key \"lenght\""},
        {R"({"tanks": {"Alpha": {"hull": {"length": 60}}}})", "length must be"},
        {R"({"tanks": {"Alpha": {"scheme": {"base": "green"}}}})", "base must be a colour"},
        {R"({"tanks": {"Alpha": {"turret": {"shape": "dome"}}}})", "shape must be one of"},
        {R"({"tanks": {"Alpha": {"class": "boat"}}})", "class must be"},
        {R"({"tanks": [1, 2]})", "expected"},
        {R"({"tanks": {)", "tank descriptions:"},
    };
    for (const auto& c : cases) {
        std::vector<TankDesc> out;
        std::string error;
        EXPECT_FALSE(LoadTankDescs(c.json, kTwo, out, error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(ContentTest, ModelsAreBuiltTheSameEveryTimeAndStayModest)
{
    TankSet set;
    std::string error;
    // The set's descs and models run in parallel: index i is the same tank in both, which the
    // rebuild of number 3 and the trace names below depend on.
    ASSERT_TRUE(LoadTankSet(Session().GetResources(), set, error)) << error;
    // The same bytes on every build: unchanged files keep their time stamps.
    const TankModel again = BuildTank(set.descs[3]);
    EXPECT_EQ(EncodeMesh(again.meshes.hull), EncodeMesh(set.models[3].meshes.hull));
    EXPECT_EQ(EncodeMesh(again.meshes.gun), EncodeMesh(set.models[3].meshes.gun));
    for (size_t i = 0; i < set.models.size(); ++i) {
        const TankModel& m = set.models[i];
        SCOPED_TRACE(set.descs[i].name);
        EXPECT_LT(m.meshes.TriangleCount(), 9000u);
        EXPECT_GT(m.meshes.TriangleCount(), 2000u);
        for (const MeshData* part : {&m.meshes.hull, &m.meshes.turret, &m.meshes.gun, &m.meshes.tracks})
            EXPECT_TRUE(part->Valid());
        EXPECT_GT(m.geometry.length, 5.0f);
        EXPECT_LT(m.geometry.length, 16.0f);
    }
    // Classes read at a glance: a heavy is longer and wider than a light of the same tier.
    const TankModel* light = set.Model("Thistle");
    const TankModel* heavy = set.Model("Pinecone");
    // Models are looked up by name, so a renamed tank stops the test here, before either pointer
    // is followed.
    ASSERT_TRUE(light && heavy);
    EXPECT_GT(heavy->geometry.width, light->geometry.width);
    EXPECT_GT(heavy->geometry.hullTop, light->geometry.hullTop);
}

TEST_F(ContentTest, EveryCataloguePictureIsInTheTankAtlasOnAClearGround)
{
    // Decoded, pixels and all: a run without a renderer would read only the picture's size.
    const SpriteAtlasPtr atlas = SpriteAtlas::Load(Session().GetResources(), kPictureAtlas);
    ASSERT_NE(atlas, nullptr);
    TankData data;
    std::string error;
    ASSERT_TRUE(data.Load(*Session().GetResources().LoadText("tank_data"), "tank_data.xml", error)) << error;
    const Image& img = atlas->GetTexture()->GetImage();
    for (const TankStats& s : data.GetList()) {
        const SpriteRegion* r = atlas->Find(*s.strPicture);
        ASSERT_NE(r, nullptr) << *s.strPicture;
        // Counts nearly solid pixels, those with alpha above 200. More than an eighth of the
        // region must qualify: a 160 x 80 picture would need over 1600 of its 12800 pixels.
        int opaque = 0;
        for (int y = r->y; y < r->y + r->height; ++y)
            for (int x = r->x; x < r->x + r->width; ++x)
                opaque += img.At(x, y).a > 200;
        // The tank fills a good part of its picture; the corners are clear.
        EXPECT_GT(opaque, r->width * r->height / 8) << *s.strPicture;
        EXPECT_EQ(img.At(r->x, r->y).a, 0) << *s.strPicture;
        EXPECT_EQ(img.At(r->x + r->width - 1, r->y + r->height - 1).a, 0) << *s.strPicture;
    }
    // Every tank's picture was found above, so a larger atlas means a region no tank uses, and a
    // smaller one means two tanks share a picture.
    EXPECT_EQ(atlas->Regions().size(), data.GetList().size());
}
