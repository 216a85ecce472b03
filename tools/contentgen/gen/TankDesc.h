#pragma once
// The parametric description of one tank model: what the builder turns into meshes and the livery
// painter into its texture. Every field has a default from the tank's class and tier; the
// hand-written resources/Content/Tanks.json changes only what makes each model itself.
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace mg::content {

enum class TankClass { Light, Medium, Heavy, Destroyer };
enum class TurretShape { Round, Box, Wedge, Hex, Casemate, Open };
enum class MuzzleBrake { None, Single, Double, Block, Slotted };
enum class Mantlet { Box, Round, Pig, Slab };
enum class Pattern { Plain, Blotch, Stripe, Digital, TwoTone, Scales, Bark, Splinter };

struct HullDesc {
    float length = 6.8f, width = 3.3f;  // over the tracks
    float height = 1.05f;               // upper hull above the track tops
    float glacis = 55.0f;               // upper front plate, degrees from vertical
    float lowerGlacis = 40.0f;
    float rearSlope = 20.0f;
    float bevel = 0.05f;
    bool skirts = false;    // armour plates over the upper track run
    bool reactive = false;  // explosive blocks on the skirts and glacis
    bool spikes = false;    // spikes along the sides and the turret
    bool ram = false;       // horns on the nose
    bool dozer = false;     // a blade across the nose
    bool mud = false;       // muddy lower hull
    int stowage = 1;        // boxes and rolls on the deck and fenders
};

struct RunningGearDesc {
    int wheels = 5;  // road wheels per side
    float wheelRadius = 0.36f;
    float trackWidth = 0.6f;
    int returnRollers = 3;
    bool interleaved = false;  // overlapping wheels of two rows
};

struct TurretDesc {
    TurretShape shape = TurretShape::Round;
    float length = 2.6f, width = 2.2f, height = 0.8f;
    float position = -0.2f;  // centre along the hull, fraction of half the hull length (+ forward)
    float slope = 18.0f;     // side walls lean in by this many degrees
    float bustle = 0.5f;     // rear overhang, metres
    bool cupola = true;
    int hatches = 1;
    bool addOnArmor = false;
    bool smokeLaunchers = false;
    bool sightBox = false;  // a big optics housing on the roof
    bool layered = false;   // stepped plates like cone scales
};

struct GunDesc {
    float length = 3.6f;    // from the mantlet face to the muzzle
    float radius = 0.085f;  // barrel
    MuzzleBrake brake = MuzzleBrake::Single;
    Mantlet mantlet = Mantlet::Box;
    bool fumeExtractor = false;
    bool glow = false;  // a hot muzzle brake that shines
    bool coaxGun = true;
};

struct SchemeDesc {
    glm::vec3 base{0.36f, 0.42f, 0.24f};
    glm::vec3 second{0.26f, 0.3f, 0.18f};
    glm::vec3 third{0.45f, 0.38f, 0.26f};
    Pattern pattern = Pattern::Blotch;
    float patternScale = 1.0f;            // size of the shapes, 1 = about a metre and a half
    glm::vec3 accent{0.8f, 0.72f, 0.5f};  // bands and stripes
    glm::vec3 trim{0.45f, 0.45f, 0.44f};  // steel, or gold on premium tanks
    std::string emblem = "leaf";
    glm::vec3 emblemColor{0.92f, 0.9f, 0.82f};
    int number = 0;     // turret number; 0 for none
    float wear = 0.5f;  // 0 factory fresh .. 1 battered
};

struct ExtrasDesc {
    int antennas = 1;
    int exhausts = 2;
    bool bigExhausts = false;
    bool headlights = true;
    bool tools = true;  // shovel and tow cable on the fenders
};

struct TankDesc {
    std::string name;  // catalogue name = model name
    std::string picture;
    TankClass tankClass = TankClass::Medium;
    int tier = 1;
    bool premium = false;
    int seed = 1;
    HullDesc hull;
    RunningGearDesc gear;
    TurretDesc turret;
    GunDesc gun;
    SchemeDesc scheme;
    ExtrasDesc extras;
};

// Defaults of a class at a tier (1..5): longer guns, thicker armour and more kit as the tier rises.
TankDesc DefaultDesc(TankClass tankClass, int tier);

struct CatalogueEntry {
    std::string name, picture;
    int type = 0;  // the catalogue's weapon class: 0 light, 1 medium, 2 heavy
    int level = 1;
    bool premium = false;
};

// Reads the descriptions: { "tanks": { "<name>": { "class": "light", "hull": {...}, ... } } }. Every
// catalogue entry gets a description (a missing one takes the defaults of its catalogue type); an
// entry of the file that the catalogue lacks, an unknown key or a bad value is refused with the
// reason in `error`.
bool LoadTankDescs(std::string_view json, const std::vector<CatalogueEntry>& catalogue, std::vector<TankDesc>& out,
                   std::string& error);

// The enemy livery over a tank's own description: dark plate, rust and the fang emblem.
TankDesc EnemyLivery(const TankDesc& desc, int type);

std::string_view ClassName(TankClass c);

}  // namespace mg::content
