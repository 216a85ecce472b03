/*
 * Turns the JSON tank descriptions into TankDesc values, one for each catalogue entry and in
 * catalogue order. LoadTankDescs picks a class, takes the proportions from DefaultDesc, and lets
 * ReadTank overwrite just the fields the JSON names. Reader does the checking: it tests type and
 * range, remembers which keys were asked for, and reports the leftovers as unknown. One error
 * string is shared by the nested readers, and once it is set further reads do nothing. EnemyLivery
 * later makes repainted copies of the finished descriptions.
 */
#include "tools/contentgen/gen/TankDesc.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace mg::content {

using Json = nlohmann::json;

// These are the words the "class" key accepts. The last return covers a value outside the
// enumerators.
std::string_view ClassName(TankClass c)
{
    switch (c) {
    case TankClass::Light: return "light";
    case TankClass::Medium: return "medium";
    case TankClass::Heavy: return "heavy";
    case TankClass::Destroyer: return "destroyer";
    }
    return "medium";
}

// Gives a full set of proportions for a class and tier, so a tank needs no JSON of its own. Fields
// not assigned here keep the initial values of TankDesc.
TankDesc DefaultDesc(TankClass tankClass, int tier)
{
    // The tier is held to 1 to 5, so `t` runs from 0 to 4 and a level beyond the range gets the
    // nearest tier's shape.
    tier = std::clamp(tier, 1, 5);
    const float t = float(tier - 1);
    TankDesc d;
    d.tankClass = tankClass;
    d.tier = tier;
    HullDesc& h = d.hull;
    RunningGearDesc& g = d.gear;
    TurretDesc& tu = d.turret;
    GunDesc& gun = d.gun;
    switch (tankClass) {
    // Sizes grow in a straight line with `t` while fittings switch on at a tier. A light tank of
    // tier 3 (t = 2) is 6.2 long with a gun of 3.5 and a single brake.
    case TankClass::Light:
        h.length = 5.9f + 0.15f * t;
        h.width = 3.0f + 0.04f * t;
        h.height = 0.85f;
        h.glacis = 62;
        g.wheels = 4;
        g.wheelRadius = 0.44f;
        g.trackWidth = 0.5f;
        g.returnRollers = 0;
        tu.shape = TurretShape::Round;
        tu.length = 2.0f + 0.08f * t;
        tu.width = 1.8f + 0.06f * t;
        tu.height = 0.66f;
        tu.position = 0.08f;
        tu.bustle = 0.35f;
        gun.length = 2.9f + 0.3f * t;
        gun.radius = 0.058f + 0.004f * t;
        gun.brake = tier >= 2 ? MuzzleBrake::Single : MuzzleBrake::None;
        d.extras.exhausts = 1;
        break;
    // At tier 3 this gives a hull of 6.9 and a gun of 4.1, and both the fume extractor and the
    // skirts appear.
    case TankClass::Medium:
        h.length = 6.6f + 0.15f * t;
        h.width = 3.3f + 0.05f * t;
        h.height = 1.0f;
        h.glacis = 56;
        g.wheels = 5;
        g.wheelRadius = 0.37f;
        g.trackWidth = 0.58f;
        g.returnRollers = 3;
        tu.shape = TurretShape::Round;
        tu.length = 2.45f + 0.08f * t;
        tu.width = 2.15f + 0.06f * t;
        tu.height = 0.8f;
        tu.position = -0.12f;
        tu.bustle = 0.5f;
        gun.length = 3.4f + 0.35f * t;
        gun.radius = 0.075f + 0.004f * t;
        gun.brake = tier >= 2 ? MuzzleBrake::Double : MuzzleBrake::Single;
        gun.fumeExtractor = tier >= 3;
        h.skirts = tier >= 3;
        break;
    // Skirts and fume extractor come a tier earlier than on the medium class; tier 4 adds the
    // block brake and the extra turret armour together.
    case TankClass::Heavy:
        h.length = 7.3f + 0.16f * t;
        h.width = 3.6f + 0.05f * t;
        h.height = 1.15f;
        h.glacis = 50;
        g.wheels = 6;
        g.wheelRadius = 0.35f;
        g.trackWidth = 0.7f;
        g.returnRollers = 3;
        tu.shape = TurretShape::Box;
        tu.length = 2.9f + 0.1f * t;
        tu.width = 2.55f + 0.07f * t;
        tu.height = 0.95f;
        tu.position = -0.18f;
        tu.bustle = 0.7f;
        gun.length = 3.9f + 0.38f * t;
        gun.radius = 0.095f + 0.005f * t;
        gun.brake = tier >= 4 ? MuzzleBrake::Block : MuzzleBrake::Double;
        gun.mantlet = Mantlet::Slab;
        gun.fumeExtractor = tier >= 2;
        h.skirts = tier >= 2;
        tu.addOnArmor = tier >= 4;
        d.extras.exhausts = 2;
        d.extras.bigExhausts = true;
        break;
    // The casemate has no bustle or cupola and sits forward. Catalogue types don't lead to this
    // class; the "class" key does.
    case TankClass::Destroyer:
        h.length = 7.0f + 0.16f * t;
        h.width = 3.4f + 0.05f * t;
        h.height = 0.9f;
        h.glacis = 62;
        g.wheels = 5;
        g.wheelRadius = 0.39f;
        g.trackWidth = 0.62f;
        g.returnRollers = 2;
        tu.shape = TurretShape::Casemate;
        tu.length = 3.1f + 0.1f * t;
        tu.width = 2.7f + 0.06f * t;
        tu.height = 0.85f;
        tu.position = 0.3f;
        tu.bustle = 0.0f;
        tu.cupola = false;
        gun.length = 4.4f + 0.4f * t;
        gun.radius = 0.09f + 0.005f * t;
        gun.brake = tier >= 3 ? MuzzleBrake::Double : MuzzleBrake::Single;
        gun.mantlet = Mantlet::Pig;
        h.skirts = tier >= 3;
        break;
    }
    // Shared by the classes, and set after the switch, so a value assigned to these fields in a
    // case would be lost.
    tu.smokeLaunchers = tier >= 3;
    tu.hatches = tier >= 2 ? 2 : 1;
    d.extras.antennas = tier >= 5 ? 2 : 1;
    // Whole-number division: tiers 1 to 5 give 1, 2, 2, 3 and 3.
    h.stowage = 1 + tier / 2;
    return d;
}

namespace {

// The map is sorted by key, so the choices listed in an error message come out in alphabetical
// order.
template <class E>
using Names = std::map<std::string, E, std::less<>>;

// The keys are the exact spellings accepted in the JSON; case matters.
const Names<TankClass> kClasses = {{"light", TankClass::Light},
                                   {"medium", TankClass::Medium},
                                   {"heavy", TankClass::Heavy},
                                   {"destroyer", TankClass::Destroyer}};
const Names<TurretShape> kTurrets = {{"round", TurretShape::Round},       {"box", TurretShape::Box},
                                     {"wedge", TurretShape::Wedge},       {"hex", TurretShape::Hex},
                                     {"casemate", TurretShape::Casemate}, {"open", TurretShape::Open}};
const Names<MuzzleBrake> kBrakes = {{"none", MuzzleBrake::None},
                                    {"single", MuzzleBrake::Single},
                                    {"double", MuzzleBrake::Double},
                                    {"block", MuzzleBrake::Block},
                                    {"slotted", MuzzleBrake::Slotted}};
const Names<Mantlet> kMantlets = {
    {"box", Mantlet::Box}, {"round", Mantlet::Round}, {"pig", Mantlet::Pig}, {"slab", Mantlet::Slab}};
const Names<Pattern> kPatterns = {{"plain", Pattern::Plain},     {"blotch", Pattern::Blotch},
                                  {"stripe", Pattern::Stripe},   {"digital", Pattern::Digital},
                                  {"twotone", Pattern::TwoTone}, {"scales", Pattern::Scales},
                                  {"bark", Pattern::Bark},       {"splinter", Pattern::Splinter}};

// Reads one object's keys into fields; anything it does not know is an error.
class Reader {
public:
    // Keeps references to the node and the error string, so both must outlive the reader. The
    // string has to be empty at the start, or the reader counts as failed and reads nothing.
    Reader(const Json& node, std::string context, std::string& error)
        : m_Node(node), m_Context(std::move(context)), m_Error(error)
    {
        if (!node.is_object())
            Fail("must be an object");
    }

    // Looks at the shared string, so a failure in a nested section also stops the reader around
    // it.
    bool Ok() const { return m_Error.empty(); }

    // A missing key leaves `v` at its default, and both limits are allowed. The value is stored
    // before the range test, so a description must be dropped once an error is set.
    void Float(const char* key, float& v, float lo, float hi)
    {
        if (const Json* j = Take(key)) {
            if (!j->is_number())
                return Fail(std::string(key) + " must be a number");
            v = j->get<float>();
            if (v < lo || v > hi)
                Fail(std::string(key) + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
        }
    }
    void Int(const char* key, int& v, int lo, int hi)
    {
        if (const Json* j = Take(key)) {
            // A number written with a fraction, such as 4.0, is refused here, though Float accepts
            // a whole number.
            if (!j->is_number_integer())
                return Fail(std::string(key) + " must be a whole number");
            v = j->get<int>();
            if (v < lo || v > hi)
                Fail(std::string(key) + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
        }
    }
    void Bool(const char* key, bool& v)
    {
        if (const Json* j = Take(key)) {
            if (!j->is_boolean())
                return Fail(std::string(key) + " must be true or false");
            v = j->get<bool>();
        }
    }
    // Takes any string, so names with a fixed set of values need Enum or a later check by the
    // caller.
    void Text(const char* key, std::string& v)
    {
        if (const Json* j = Take(key)) {
            if (!j->is_string())
                return Fail(std::string(key) + " must be a text");
            v = j->get<std::string>();
        }
    }
    // "#rrggbb"
    void Color(const char* key, glm::vec3& v)
    {
        if (const Json* j = Take(key)) {
            // A value that isn't a string becomes an empty one and fails the length test, which
            // also guards the look at s[0].
            const std::string s = j->is_string() ? j->get<std::string>() : std::string();
            if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                return Fail(std::string(key) + " must be a colour \"#rrggbb\"");
            // Red sits in the top byte: "#ff8000" gives 255, 128 and 0, stored as 1, about 0.502
            // and 0.
            const long rgb = std::strtol(s.c_str() + 1, nullptr, 16);
            v = glm::vec3(float((rgb >> 16) & 255), float((rgb >> 8) & 255), float(rgb & 255)) / 255.0f;
        }
    }
    template <class E>
    void Enum(const char* key, E& v, const Names<E>& names)
    {
        if (const Json* j = Take(key)) {
            // A value that isn't a string is treated like an unknown name, so both get the list of
            // choices.
            auto it = j->is_string() ? names.find(j->get<std::string>()) : names.end();
            if (it == names.end()) {
                std::string list;
                for (const auto& [n, e] : names)
                    list += (list.empty() ? "" : ", ") + n;
                return Fail(std::string(key) + " must be one of " + list);
            }
            v = it->second;
        }
    }
    // Reads a nested object with a reader of its own, whose context grows to a path such as
    // "tanks.fox.hull" for the messages. A missing section is skipped and its defaults stay.
    void Section(const char* key, const std::function<void(Reader&)>& read)
    {
        if (const Json* j = Take(key)) {
            Reader sub(*j, m_Context + "." + key, m_Error);
            // If the value isn't an object, the constructor has already failed, so the callback is
            // not run and Finish returns at once.
            if (sub.Ok())
                read(sub);
            sub.Finish();
        }
    }
    // Every key must have been read.
    void Finish()
    {
        if (!Ok() || !m_Node.is_object())
            return;
        for (auto it = m_Node.begin(); it != m_Node.end(); ++it)
            if (!m_Seen.count(it.key()))
                return Fail("unknown key \"" + it.key() + "\"");
    }

private:
    // The one way to a key: it marks the key as seen for Finish. Null means the key is absent or
    // an error is already set, and the readers then leave their field alone.
    const Json* Take(const char* key)
    {
        if (!Ok() || !m_Node.is_object())
            return nullptr;
        auto it = m_Node.find(key);
        if (it == m_Node.end())
            return nullptr;
        m_Seen.insert(key);
        return &*it;
    }
    // Keeps the first message, so later failures can't cover up the cause.
    void Fail(const std::string& why)
    {
        if (m_Error.empty())
            m_Error = m_Context + ": " + why;
    }

    const Json& m_Node;
    std::string m_Context;
    std::string& m_Error;
    std::set<std::string, std::less<>> m_Seen;
};

// Overlays the JSON on a description already filled with defaults. A new field needs its line
// here, or its key is refused as unknown.
void ReadTank(Reader& r, TankDesc& d)
{
    // The upper limit of 2^30 leaves room in an int for what EnemyLivery adds to the seed.
    r.Int("seed", d.seed, 0, 1 << 30);
    r.Section("hull", [&](Reader& s) {
        HullDesc& h = d.hull;
        s.Float("length", h.length, 4.5f, 10.0f);
        s.Float("width", h.width, 2.4f, 4.4f);
        s.Float("height", h.height, 0.5f, 1.8f);
        s.Float("glacis", h.glacis, 0.0f, 80.0f);
        s.Float("lowerGlacis", h.lowerGlacis, 0.0f, 80.0f);
        s.Float("rearSlope", h.rearSlope, 0.0f, 70.0f);
        s.Float("bevel", h.bevel, 0.0f, 0.2f);
        s.Bool("skirts", h.skirts);
        s.Bool("reactive", h.reactive);
        s.Bool("spikes", h.spikes);
        s.Bool("ram", h.ram);
        s.Bool("dozer", h.dozer);
        s.Bool("mud", h.mud);
        s.Int("stowage", h.stowage, 0, 6);
    });
    // The section and some keys differ from the field names: "tracks" fills `gear`, and its
    // "width" is the track width, not the hull's.
    r.Section("tracks", [&](Reader& s) {
        RunningGearDesc& g = d.gear;
        s.Int("wheels", g.wheels, 3, 9);
        s.Float("wheelRadius", g.wheelRadius, 0.2f, 0.7f);
        s.Float("width", g.trackWidth, 0.35f, 1.0f);
        s.Int("returnRollers", g.returnRollers, 0, 5);
        s.Bool("interleaved", g.interleaved);
    });
    // Keys left out keep the class defaults, so changing only "shape" leaves the size of the
    // default turret.
    r.Section("turret", [&](Reader& s) {
        TurretDesc& t = d.turret;
        s.Enum("shape", t.shape, kTurrets);
        s.Float("length", t.length, 1.4f, 4.5f);
        s.Float("width", t.width, 1.3f, 3.8f);
        s.Float("height", t.height, 0.4f, 1.6f);
        s.Float("position", t.position, -0.8f, 0.8f);
        s.Float("slope", t.slope, 0.0f, 45.0f);
        s.Float("bustle", t.bustle, 0.0f, 1.5f);
        s.Bool("cupola", t.cupola);
        s.Int("hatches", t.hatches, 0, 3);
        s.Bool("addOnArmor", t.addOnArmor);
        s.Bool("smokeLaunchers", t.smokeLaunchers);
        s.Bool("sightBox", t.sightBox);
        s.Bool("layered", t.layered);
    });
    r.Section("gun", [&](Reader& s) {
        GunDesc& g = d.gun;
        s.Float("length", g.length, 1.5f, 7.5f);
        s.Float("radius", g.radius, 0.035f, 0.2f);
        s.Enum("brake", g.brake, kBrakes);
        s.Enum("mantlet", g.mantlet, kMantlets);
        s.Bool("fumeExtractor", g.fumeExtractor);
        s.Bool("glow", g.glow);
        // The key is "coax" while the field is coaxGun.
        s.Bool("coax", g.coaxGun);
    });
    r.Section("scheme", [&](Reader& s) {
        SchemeDesc& c = d.scheme;
        s.Color("base", c.base);
        s.Color("second", c.second);
        s.Color("third", c.third);
        s.Enum("pattern", c.pattern, kPatterns);
        s.Float("patternScale", c.patternScale, 0.3f, 3.0f);
        s.Color("accent", c.accent);
        s.Color("trim", c.trim);
        // Only the type is checked here; LoadTankSet tests whether the emblem exists.
        s.Text("emblem", c.emblem);
        s.Color("emblemColor", c.emblemColor);
        // At most three digits, and 0 leaves the turret without a number.
        s.Int("number", c.number, 0, 999);
        s.Float("wear", c.wear, 0.0f, 1.0f);
    });
    r.Section("extras", [&](Reader& s) {
        ExtrasDesc& e = d.extras;
        s.Int("antennas", e.antennas, 0, 3);
        s.Int("exhausts", e.exhausts, 0, 4);
        s.Bool("bigExhausts", e.bigExhausts);
        s.Bool("headlights", e.headlights);
        s.Bool("tools", e.tools);
    });
}

// Types of 0 or less are light, 1 is medium, and 2 or more are heavy.
TankClass ClassOfType(int type)
{
    return type <= 0 ? TankClass::Light : (type == 1 ? TankClass::Medium : TankClass::Heavy);
}

}  // namespace

// `out` is replaced only when the whole document is good; on failure it keeps its old contents and
// `error` says why.
bool LoadTankDescs(std::string_view json, const std::vector<CatalogueEntry>& catalogue, std::vector<TankDesc>& out,
                   std::string& error)
{
    // Reader takes a non-empty string as a failure, so text left from an earlier call would stop
    // the reads.
    error.clear();
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        error = std::string("tank descriptions: ") + e.what();
        return false;
    }
    // The tests run in this order so that doc["tanks"] is looked up only on an object that has the
    // key.
    if (!doc.is_object() || !doc.contains("tanks") || !doc["tanks"].is_object()) {
        error = "tank descriptions: expected { \"tanks\": { ... } }";
        return false;
    }
    const Json& tanks = doc["tanks"];
    // A description without a catalogue entry would go unused by the loop below, so a misspelt
    // name is reported instead.
    for (auto it = tanks.begin(); it != tanks.end(); ++it)
        if (std::none_of(catalogue.begin(), catalogue.end(),
                         [&](const CatalogueEntry& e) { return e.name == it.key(); })) {
            error = "tank descriptions: \"" + it.key() + "\" is not in the catalogue";
            return false;
        }
    std::vector<TankDesc> result;
    int index = 0;
    for (const CatalogueEntry& entry : catalogue) {
        TankClass cls = ClassOfType(entry.type);
        // Null when the entry has no description; the tank is then made from defaults alone.
        const Json* node = tanks.contains(entry.name) ? &tanks[entry.name] : nullptr;
        // The class is read ahead of the other keys because it chooses the defaults they
        // overwrite.
        if (node && node->is_object() && node->contains("class")) {
            const Json& c = (*node)["class"];
            auto found = c.is_string() ? kClasses.find(c.get<std::string>()) : kClasses.end();
            if (found == kClasses.end()) {
                error = "tanks." + entry.name + ": class must be light, medium, heavy or destroyer";
                return false;
            }
            cls = found->second;
        }
        TankDesc d = DefaultDesc(cls, entry.level);
        d.name = entry.name;
        d.picture = entry.picture;
        d.premium = entry.premium;
        // Spaces the seeds by position: the third entry, index 2, gets 1074. Moving an entry in
        // the catalogue therefore changes its seed, unless the JSON sets one.
        d.seed = 1000 + index * 37;
        // Set before the JSON is read, so a "trim" in the scheme still wins.
        if (d.premium)
            d.scheme.trim = glm::vec3(0.86f, 0.68f, 0.28f);
        if (node) {
            Reader r(*node, "tanks." + entry.name, error);
            std::string ignored;
            // The class was handled above; reading it again marks the key as seen, or Finish would
            // refuse it.
            r.Text("class", ignored);
            if (r.Ok())
                ReadTank(r, d);
            r.Finish();
            if (!error.empty())
                return false;
        }
        result.push_back(std::move(d));
        ++index;
    }
    out = std::move(result);
    return true;
}

// Works on a copy and changes just the scheme and the seed, so the shape stays that of the source
// tank and its meshes can be shared.
TankDesc EnemyLivery(const TankDesc& desc, int type)
{
    TankDesc d = desc;
    SchemeDesc& s = d.scheme;
    s.base = glm::vec3(0.2f, 0.2f, 0.22f);
    s.second = glm::vec3(0.13f, 0.13f, 0.14f);
    s.third = glm::vec3(0.36f, 0.12f, 0.09f);
    s.pattern = Pattern::Splinter;
    s.patternScale = 1.1f;
    s.accent = glm::vec3(0.72f, 0.1f, 0.07f);
    s.trim = glm::vec3(0.32f, 0.3f, 0.29f);
    s.emblem = "fang";
    s.emblemColor = glm::vec3(0.85f, 0.15f, 0.1f);
    // The type varies the number and the seed: type 3 gets number 133, and a source seed of 1074
    // becomes 8854.
    s.number = 100 + type * 11;
    s.wear = 0.8f;
    d.seed = desc.seed + 7777 + type;
    return d;
}

}  // namespace mg::content
