/*
 * Fills in the four worlds by hand and returns them as a list. Each block starts from a fresh
 * WorldTheme, sets what that world needs and is copied into the list, so a field it leaves out
 * keeps the type's own default. The numbers take effect elsewhere: WorldPlan and WorldTerrain read
 * the seed, relief, rim, dunes and streets, while the prop builders read the colours and grass
 * settings.
 */
#include "tools/contentgen/gen/WorldTheme.h"

namespace mg::content {

// Each call builds a new list. WorldTerrain keeps a reference to its theme, so a caller has to
// hold the list for as long as a terrain made from one of its entries.
std::vector<WorldTheme> WorldThemes()
{
    std::vector<WorldTheme> all;

    WorldTheme green;  // rolling meadows and pine woods; the first campaign
    green.world = "World_01";
    green.title = "Greenmoss Valley";
    // The ground adds up to 17 to the seed for its separate noise layers. Seeds 101 apart keep the
    // worlds from sharing a layer: this one uses 101 to 118, the next starts at 202.
    green.seed = 101;
    green.ground = {0.32f, 0.46f, 0.2f};
    green.groundAlt = {0.42f, 0.52f, 0.22f};
    green.dirt = {0.44f, 0.35f, 0.23f};
    green.rock = {0.48f, 0.47f, 0.44f};
    green.road = {0.5f, 0.42f, 0.3f};
    // On plain ground noise from 0 to 1 gives heights from -3.2 to 3.2, and close to a lane only
    // about 1.1 either way.
    green.relief = 3.2f;
    // Positions are divided by this before the noise is read, so a larger number makes broader
    // hills, not higher ones.
    green.reliefScale = 42.0f;
    green.rim = 18.0f;
    // Wreck stands in the lists of all four worlds, so each of them depends on the wreckSource
    // given to BuildProp.
    green.props = {{PropKind::Pine, 70, 0.8f, 1.35f},    {PropKind::Broadleaf, 30, 0.8f, 1.3f},
                   {PropKind::Rock, 26, 0.8f, 1.8f},     {PropKind::Boulder, 10, 1.0f, 1.6f},
                   {PropKind::Bush, 60, 0.7f, 1.4f},     {PropKind::StoneWall, 12, 1.0f, 1.0f},
                   {PropKind::Farmhouse, 4, 1.0f, 1.0f}, {PropKind::LogWall, 6, 1.0f, 1.0f},
                   {PropKind::Wreck, 3, 1.0f, 1.0f},     {PropKind::Crates, 6, 1.0f, 1.0f}};
    // This block sets neither propWood nor skyGround, unlike the three after it; a world copied
    // from here keeps the defaults for both.
    green.propStone = {0.52f, 0.51f, 0.48f};
    green.propFoliage = {0.2f, 0.38f, 0.16f};
    green.propWall = {0.66f, 0.62f, 0.54f};
    green.propRoof = {0.5f, 0.26f, 0.18f};
    green.grass = {0.3f, 0.5f, 0.16f};
    // BuildGrass gives a tuft 8 blades of two faces with 3 vertices each, 48 in all, so this makes
    // up to 72,000 vertices in one mesh.
    green.grassTufts = 1500;
    green.sunEuler = {42.0f, 35.0f, 0.0f};
    green.sunColor = {1.0f, 0.95f, 0.84f};
    green.sunIntensity = 1.15f;
    green.ambient = {0.4f, 0.44f, 0.5f};
    green.fogColor = {0.72f, 0.8f, 0.86f};
    green.fogStart = 70.0f;
    green.fogEnd = 360.0f;
    green.zenith = {0.26f, 0.48f, 0.8f};
    green.horizon = {0.72f, 0.82f, 0.9f};
    // The list takes a copy, so a field set after this point would not reach it.
    all.push_back(green);

    WorldTheme desert;  // dunes, sandstone and clay villages under a hard sun
    desert.world = "World_02";
    desert.title = "Ember Dunes";
    desert.seed = 202;
    desert.ground = {0.78f, 0.64f, 0.42f};
    desert.groundAlt = {0.84f, 0.7f, 0.48f};
    desert.dirt = {0.7f, 0.54f, 0.36f};
    desert.rock = {0.66f, 0.45f, 0.3f};
    desert.road = {0.66f, 0.56f, 0.42f};
    desert.relief = 3.6f;
    // With dunes on, this also spaces the crests: the sine repeats every 2 * 36 units along its
    // direction, so they lie about 72 apart before the noise bends them.
    desert.reliefScale = 36.0f;
    desert.rim = 16.0f;
    // Switches RawHeight to its ridge formula, where relief is no longer even about zero: for
    // noise from 0 to 1 the ground runs from -1.8 to about 6.8.
    desert.dunes = true;
    desert.props = {{PropKind::Rock, 30, 1.0f, 2.4f},   {PropKind::Boulder, 14, 1.2f, 2.2f},
                    {PropKind::Palm, 22, 0.85f, 1.25f}, {PropKind::Cactus, 20, 0.8f, 1.3f},
                    {PropKind::Adobe, 9, 1.0f, 1.0f},   {PropKind::SandbagWall, 8, 1.0f, 1.0f},
                    {PropKind::Wreck, 6, 1.0f, 1.0f},   {PropKind::Barrels, 8, 1.0f, 1.0f},
                    {PropKind::Crates, 6, 1.0f, 1.0f},  {PropKind::Bush, 24, 0.6f, 1.0f}};
    desert.propStone = {0.7f, 0.48f, 0.32f};
    desert.propWood = {0.46f, 0.34f, 0.22f};
    desert.propFoliage = {0.36f, 0.42f, 0.2f};
    desert.propWall = {0.8f, 0.66f, 0.48f};
    desert.propRoof = {0.62f, 0.48f, 0.34f};
    desert.grass = {0.62f, 0.56f, 0.3f};
    // At six to a drift this gives 67 drifts at most, against 250 in the first world.
    desert.grassTufts = 400;
    desert.sunEuler = {58.0f, -40.0f, 0.0f};
    desert.sunColor = {1.0f, 0.92f, 0.78f};
    desert.sunIntensity = 1.25f;
    desert.ambient = {0.46f, 0.42f, 0.38f};
    desert.fogColor = {0.88f, 0.78f, 0.62f};
    desert.fogStart = 50.0f;
    desert.fogEnd = 300.0f;
    desert.zenith = {0.32f, 0.52f, 0.78f};
    desert.horizon = {0.9f, 0.82f, 0.68f};
    desert.skyGround = {0.6f, 0.5f, 0.38f};
    all.push_back(desert);

    WorldTheme snow;  // a frozen pass with bunkers and snowed-in pines
    snow.world = "World_03";
    snow.title = "Frostpine Pass";
    snow.seed = 303;
    snow.ground = {0.86f, 0.89f, 0.93f};
    snow.groundAlt = {0.78f, 0.82f, 0.88f};
    snow.dirt = {0.52f, 0.5f, 0.5f};
    snow.rock = {0.36f, 0.37f, 0.4f};
    snow.road = {0.66f, 0.66f, 0.68f};
    snow.relief = 4.2f;
    snow.reliefScale = 38.0f;
    // The highest rim of the four: at the outer edge it is scaled by 0.55 to 1.15 for noise from 0
    // to 1, so it adds about 14 to 30.
    snow.rim = 26.0f;
    snow.props = {{PropKind::SnowPine, 80, 0.8f, 1.45f},
                  {PropKind::Rock, 26, 1.0f, 2.2f},
                  {PropKind::Boulder, 10, 1.2f, 2.0f},
                  {PropKind::Bunker, 5, 1.0f, 1.0f},
                  {PropKind::Cabin, 5, 1.0f, 1.0f},
                  {PropKind::TankTrap, 18, 1.0f, 1.0f},
                  {PropKind::ConcreteBarrier, 10, 1.0f, 1.0f},
                  {PropKind::Wreck, 3, 1.0f, 1.0f},
                  {PropKind::Crates, 5, 1.0f, 1.0f}};
    snow.propStone = {0.4f, 0.41f, 0.44f};
    snow.propFoliage = {0.16f, 0.28f, 0.2f};
    snow.propWood = {0.38f, 0.27f, 0.18f};
    snow.propWall = {0.62f, 0.62f, 0.6f};
    snow.propRoof = {0.35f, 0.3f, 0.28f};
    // Makes BuildTent add its snow cap. The pines do not depend on it: BuildProp gives SnowPine
    // its snow by kind, which is why the list above names that and not Pine.
    snow.snowOnProps = true;
    snow.grass = {0.42f, 0.38f, 0.28f};
    snow.grassTufts = 160;
    snow.sunEuler = {28.0f, 60.0f, 0.0f};
    snow.sunColor = {0.9f, 0.94f, 1.0f};
    snow.sunIntensity = 1.0f;
    snow.ambient = {0.46f, 0.5f, 0.6f};
    snow.fogColor = {0.78f, 0.84f, 0.92f};
    snow.fogStart = 35.0f;
    // Shorter than the field's diagonal of about 283, as is the town's, while the first two worlds
    // have a fog end beyond it.
    snow.fogEnd = 240.0f;
    snow.zenith = {0.4f, 0.52f, 0.72f};
    snow.horizon = {0.8f, 0.86f, 0.94f};
    snow.skyGround = {0.7f, 0.74f, 0.8f};
    all.push_back(snow);

    WorldTheme town;  // a ruined town at dusk: rubble, shells of houses, burnt wrecks
    town.world = "World_04";
    town.title = "Ashen Town";
    town.seed = 404;
    town.ground = {0.5f, 0.46f, 0.4f};
    town.groundAlt = {0.56f, 0.52f, 0.45f};
    town.dirt = {0.36f, 0.31f, 0.26f};
    town.rock = {0.44f, 0.42f, 0.4f};
    town.road = {0.24f, 0.24f, 0.25f};
    town.grass = {0.34f, 0.36f, 0.22f};
    town.grassTufts = 380;
    // Nearly flat: about 0.8 either way on open ground and 0.28 near the lanes, and the two cross
    // streets bring more of the ground close to a lane.
    town.relief = 0.8f;
    town.reliefScale = 30.0f;
    town.rim = 8.0f;
    // Makes WorldPlan::Make add the two cross streets and draw the side lanes in from 52 to 40.
    town.streets = true;
    town.props = {{PropKind::Ruin, 34, 1.0f, 1.0f},     {PropKind::BrickWall, 22, 1.0f, 1.0f},
                  {PropKind::Rubble, 40, 0.8f, 1.6f},   {PropKind::Wreck, 8, 1.0f, 1.0f},
                  {PropKind::DeadTree, 16, 0.8f, 1.3f}, {PropKind::Crater, 14, 0.8f, 1.4f},
                  {PropKind::TankTrap, 10, 1.0f, 1.0f}, {PropKind::ConcreteBarrier, 12, 1.0f, 1.0f},
                  {PropKind::Barrels, 8, 1.0f, 1.0f},   {PropKind::Tower, 2, 1.0f, 1.0f}};
    town.propStone = {0.46f, 0.44f, 0.42f};
    town.propWall = {0.56f, 0.36f, 0.28f};
    town.propRoof = {0.3f, 0.28f, 0.27f};
    town.propWood = {0.26f, 0.2f, 0.15f};
    town.propFoliage = {0.2f, 0.2f, 0.16f};
    town.sunEuler = {24.0f, -62.0f, 0.0f};
    town.sunColor = {1.0f, 0.72f, 0.48f};
    town.sunIntensity = 1.25f;
    town.ambient = {0.42f, 0.39f, 0.42f};
    town.fogColor = {0.5f, 0.44f, 0.42f};
    town.fogStart = 25.0f;
    town.fogEnd = 220.0f;
    town.zenith = {0.28f, 0.3f, 0.42f};
    town.horizon = {0.86f, 0.56f, 0.38f};
    town.skyGround = {0.3f, 0.27f, 0.25f};
    all.push_back(town);
    // Entries stand in the order they were pushed, World_01 first, so a new world put in between
    // moves the index of those after it.
    return all;
}

}  // namespace mg::content
