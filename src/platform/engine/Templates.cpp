/*
 * Turns JSON text into object trees in a scene and gives components a typed view of their
 * settings. Templates::Load finds, reads and caches a file, ObjectTemplate::Parse checks its
 * structure, and Build walks the checked JSON with a Builder that creates the objects and attaches
 * components made by ComponentTypes. The Builder indexes and converts without checking again, so a
 * tree has to pass CheckNode first. Properties views point into the template's JSON instead of
 * copying it, so they must not outlive the template.
 */
#include "platform/engine/Templates.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

#include <nlohmann/json.hpp>

namespace mg {

using Json = nlohmann::json;

// Logs first, so the message is kept even when no Application is registered; with one, the failure
// is also recorded there with exit status 2. It returns normally, so callers still need a fallback
// or an early return.
void ReportDataError(const std::string& message)
{
    LogError(message);
    if (Application* app = Registry::Current().Find<Application>())
        app->Fail(2, message);
}

// ---------------------------------------------------------------- Properties

namespace {
// The header passes JSON as void* so that it need not include the JSON library. The cast is
// unchecked: p must be non-null and point to a Json.
const Json& J(const void* p) { return *static_cast<const Json*>(p); }
}  // namespace

// Null means the view is empty, the value is not an object, or the key is absent. A key whose
// value is JSON null still gives a pointer, so Has is true for it and the typed getters report a
// wrong type.
const void* Properties::Find(std::string_view key) const
{
    if (!m_Json || !J(m_Json).is_object())
        return nullptr;
    auto it = J(m_Json).find(key);
    return it == J(m_Json).end() ? nullptr : &*it;
}

bool Properties::Has(std::string_view key) const { return Find(key) != nullptr; }

// The keys come in the JSON object's own order, which is sorted by name and not the order in the
// file. For a component's settings they include "type" and, if written, "enabled", because the
// view covers the component's whole node.
std::vector<std::string> Properties::Keys() const
{
    std::vector<std::string> keys;
    if (m_Json && J(m_Json).is_object())
        for (auto it = J(m_Json).begin(); it != J(m_Json).end(); ++it)
            keys.push_back(it.key());
    return keys;
}

void Properties::Error(std::string_view message) const { ReportDataError(Str(m_Context, ": ", message)); }

// Like the other single-value getters: an absent key gives the fallback silently, while a value of
// the wrong type is reported and then gives the fallback.
std::string Properties::String(std::string_view key, std::string fallback) const
{
    const void* v = Find(key);
    if (!v)
        return fallback;
    if (!J(v).is_string()) {
        Error(Str("'", key, "' must be a text"));
        return fallback;
    }
    return J(v).get<std::string>();
}

float Properties::Float(std::string_view key, float fallback) const
{
    const void* v = Find(key);
    if (!v)
        return fallback;
    // Whole numbers pass too, so 3 reads as 3.0.
    if (!J(v).is_number()) {
        Error(Str("'", key, "' must be a number"));
        return fallback;
    }
    return J(v).get<float>();
}

int Properties::Int(std::string_view key, int fallback) const
{
    const void* v = Find(key);
    if (!v)
        return fallback;
    // Decided by how the number is written: 2 passes, but 2.0 is parsed as a floating-point value
    // and is reported.
    if (!J(v).is_number_integer()) {
        Error(Str("'", key, "' must be a whole number"));
        return fallback;
    }
    return J(v).get<int>();
}

bool Properties::Bool(std::string_view key, bool fallback) const
{
    const void* v = Find(key);
    if (!v)
        return fallback;
    if (!J(v).is_boolean()) {
        Error(Str("'", key, "' must be true or false"));
        return fallback;
    }
    return J(v).get<bool>();
}

namespace {
// N is deduced from the caller's array, and the list may hold minCount to N numbers. Entries past
// the list's end keep what the caller put there. A failure can come after some entries were
// written, so callers must then return their fallback and not the array.
template <int N>
bool ReadNumbers(const Json& v, float (&out)[N], int minCount)
{
    if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > N)
        return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            return false;
        out[i] = v[i].get<float>();
    }
    return true;
}
}  // namespace

glm::vec2 Properties::Vec2(std::string_view key, glm::vec2 fallback) const
{
    const void* v = Find(key);
    if (!v)
        return fallback;
    float n[2] = {fallback.x, fallback.y};
    if (!ReadNumbers(J(v), n, 2)) {
        Error(Str("'", key, "' must be [x, y]"));
        return fallback;
    }
    return {n[0], n[1]};
}

glm::vec3 Properties::Vec3(std::string_view key, glm::vec3 fallback) const
{
    const void* v = Find(key);
    if (!v)
        return fallback;
    float n[3] = {fallback.x, fallback.y, fallback.z};
    if (!ReadNumbers(J(v), n, 3)) {
        Error(Str("'", key, "' must be [x, y, z]"));
        return fallback;
    }
    return {n[0], n[1], n[2]};
}

glm::vec4 Properties::Vec4(std::string_view key, glm::vec4 fallback) const
{
    const void* v = Find(key);
    if (!v)
        return fallback;
    // The fourth value starts at 1 and not at fallback.w: [1, 0, 0] gives (1, 0, 0, 1) even when
    // the fallback's w is 0.
    float n[4] = {fallback.x, fallback.y, fallback.z, 1.0f};
    if (!ReadNumbers(J(v), n, 3)) {  // colours may leave out alpha
        Error(Str("'", key, "' must be [x, y, z] or [x, y, z, w]"));
        return fallback;
    }
    return {n[0], n[1], n[2], n[3]};
}

std::vector<std::string> Properties::Strings(std::string_view key) const
{
    std::vector<std::string> out;
    const void* v = Find(key);
    if (!v)
        return out;
    if (!J(v).is_array()) {
        Error(Str("'", key, "' must be a list of texts"));
        return out;
    }
    for (const Json& e : J(v)) {
        if (!e.is_string()) {
            Error(Str("'", key, "' must be a list of texts"));
            // One bad element drops the whole list, so a caller gets all the texts or none.
            return {};
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<float> Properties::Floats(std::string_view key) const
{
    std::vector<float> out;
    const void* v = Find(key);
    if (!v)
        return out;
    if (!J(v).is_array()) {
        Error(Str("'", key, "' must be a list of numbers"));
        return out;
    }
    for (const Json& e : J(v)) {
        if (!e.is_number()) {
            Error(Str("'", key, "' must be a list of numbers"));
            // As in Strings, a bad element discards the numbers already read.
            return {};
        }
        out.push_back(e.get<float>());
    }
    return out;
}

// A missing key gives an empty view whose getters return their fallbacks, so optional nested
// settings can be read without testing for them. The extended context lets errors name the nested
// key.
Properties Properties::Child(std::string_view key) const { return Properties(Find(key), Str(m_Context, ".", key)); }

// A missing key and a value that is not a list both count as 0, without a report, so a loop over
// the elements simply does not run.
size_t Properties::ElementCount(std::string_view key) const
{
    const void* v = Find(key);
    return v && J(v).is_array() ? J(v).size() : 0;
}

Properties Properties::Element(std::string_view key, size_t index) const
{
    const void* v = Find(key);
    if (!v || !J(v).is_array() || index >= J(v).size())
        return Properties(nullptr, m_Context);
    // The index goes into the context, so an error in the third entry of "items" is reported under
    // a name ending in ".items[2]".
    return Properties(&J(v)[index], Str(m_Context, ".", key, "[", index, "]"));
}

// ---------------------------------------------------------------- ComponentTypes

std::unique_ptr<Component> ComponentTypes::Create(std::string_view typeName) const
{
    // Unknown names give null without a report; Builder::AddComponent reports them, since it knows
    // the file and the object.
    auto it = m_Factories.find(typeName);
    return it == m_Factories.end() ? nullptr : it->second();
}

// ---------------------------------------------------------------- ObjectTemplate

struct ObjectTemplate::Impl {
    // One entry per root, also when the file holds a single object. Build reads it without
    // changing it, so one template can be built many times.
    Json roots = Json::array();
};

namespace {

int LineOfOffset(std::string_view text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

// An absent key passes, because ApplyHeader skips it. Vec indexes three numbers without looking,
// so this check must stay as strict as that read.
bool CheckVector(const Json& node, const char* key, std::string& why)
{
    auto it = node.find(key);
    if (it == node.end())
        return true;
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
        return true;
    why = Str("'", key, "' must be [x, y, z]");
    return false;
}

// Structure only: component settings are checked by the components themselves.
bool CheckNode(const Json& node, const std::string& path, std::string& error, int depth)
{
    // Returns false so that each check can fill in the error and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = Str("object '", path, "': ", why);
        return false;
    };
    // Roots are depth 0, so 65 levels pass and the next one fails. This bounds the recursion here
    // and also that of Builder::Node over the same tree.
    if (depth > 64)
        return fail("nested too deep");
    if (!node.is_object())
        return fail("must be an object");
    static const char* const kKeys[] = {"name",     "tag",   "active",     "enabled",  "layer",   "position",
                                        "rotation", "scale", "components", "children", "template"};
    // Unknown keys are refused, so a misspelt "postion" is an error instead of a setting that
    // quietly has no effect. A new object key must be added to kKeys as well as to the Builder.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
            std::end(kKeys))
            return fail(Str("unknown key '", it.key(), "'"));
    if (node.contains("name") && !node["name"].is_string())
        return fail("'name' must be a text");
    if (node.contains("tag") && !node["tag"].is_string())
        return fail("'tag' must be a text");
    if (node.contains("template") && !node["template"].is_string())
        return fail("'template' must be a resource path");
    for (const char* key : {"active", "enabled"})
        if (node.contains(key) && !node[key].is_boolean())
            return fail(Str("'", key, "' must be true or false"));
    if (node.contains("layer") && !node["layer"].is_number_integer())
        return fail("'layer' must be a whole number");
    std::string why;
    if (!CheckVector(node, "position", why) || !CheckVector(node, "rotation", why) || !CheckVector(node, "scale", why))
        return fail(why);
    if (node.contains("components")) {
        const Json& comps = node["components"];
        if (!comps.is_array())
            return fail("'components' must be a list");
        for (const Json& c : comps) {
            // AddComponent reads "type" without checking, so it has to be a text here. Whether the
            // type is registered is found out only when building.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail("every component needs a \"type\" text");
            if (c.contains("enabled") && !c["enabled"].is_boolean())
                return fail(Str(c["type"].get<std::string>(), ": 'enabled' must be true or false"));
        }
    }
    if (node.contains("children")) {
        const Json& children = node["children"];
        if (!children.is_array())
            return fail("'children' must be a list");
        for (const Json& child : children) {
            // The child has not been checked yet, so its name is read with care; "?" stands in for
            // a missing or unusable one in the error path.
            const std::string name = child.is_object() && child.contains("name") && child["name"].is_string()
                                         ? child["name"].get<std::string>()
                                         : std::string("?");
            // The failing call has already filled in the error with the deeper path; calling fail
            // here would overwrite it.
            if (!CheckNode(child, path + "/" + name, error, depth + 1))
                return false;
        }
    }
    return true;
}

// An object is switched off by "active": false or, as a component is, by "enabled": false.
bool ActiveOf(const Json& node) { return node.value("active", true) && node.value("enabled", true); }

// Relies on CheckVector having passed: a present key is indexed and converted without tests.
glm::vec3 Vec(const Json& node, const char* key, glm::vec3 fallback)
{
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Carries what the recursive build steps share. It holds references to the scene and the source
// name, so it must not outlive the Build call that makes it.
struct Builder {
    Scene& scene;
    const std::string& source;
    int depth = 0;

    // Touches just what the node spells out. That matters for nested templates, where an absent
    // key must leave the value of the template's own root in place.
    void ApplyHeader(GameObject& o, const Json& node)
    {
        if (node.contains("name"))
            o.SetName(node["name"].get<std::string>());
        if (node.contains("tag"))
            o.SetTag(node["tag"].get<std::string>());
        if (node.contains("layer"))
            o.SetLayer(node["layer"].get<int>());
        Transform& t = o.GetTransform();
        if (node.contains("position"))
            t.SetLocalPosition(Vec(node, "position", {}));
        if (node.contains("rotation"))
            t.SetLocalEulerAngles(Vec(node, "rotation", {}));
        if (node.contains("scale"))
            t.SetLocalScale(Vec(node, "scale", glm::vec3(1)));
    }

    // Builds inactive; the caller turns the top object on once everything exists.
    GameObject* Node(const Json& node, Transform* parent)
    {
        // A node with "template" takes its tree from there; "components" and "children" written
        // beside it are not read.
        if (node.contains("template"))
            return Nested(node, parent);
        GameObject& o = scene.CreateObject(node.value("name", std::string("GameObject")), parent);
        // Switched off before components are attached, so none of them is enabled while the tree
        // is half built.
        o.SetActive(false);
        ApplyHeader(o, node);
        if (auto it = node.find("components"); it != node.end())
            for (const Json& c : *it)
                AddComponent(o, c);
        if (auto it = node.find("children"); it != node.end())
            for (const Json& child : *it)
                if (GameObject* built = Node(child, &o.GetTransform()))
                    built->SetActive(ActiveOf(child));
        return &o;
    }

    GameObject* Nested(const Json& node, Transform* parent)
    {
        const std::string path = node["template"].get<std::string>();
        // Nested templates are loaded while building, not while parsing, so a bad path shows up at
        // the first build that reaches it.
        const ObjectTemplate* nested = Registry::Current().Get<Templates>().Load(path);
        if (!nested || nested->RootCount() == 0 || depth > 16) {
            // Load gives just a warning for a missing file; here it becomes a data error that
            // names the file using it. The null result leaves this node out while its siblings are
            // still built.
            ReportDataError(Str(source, ": cannot use template '", path, "'"));
            return nullptr;
        }
        ++depth;
        const std::vector<GameObject*> built = nested->Build(scene, parent);
        --depth;
        GameObject* o = built.front();
        o->SetActive(false);
        // Applied after the nested build so that the referring node wins: its "name" or "position"
        // replaces that of the template's root. Its active flag wins too, since the caller then
        // sets ActiveOf of the referring node.
        ApplyHeader(*o, node);
        return o;
    }

    void AddComponent(GameObject& o, const Json& c)
    {
        const std::string type = c["type"].get<std::string>();
        std::unique_ptr<Component> component = Registry::Current().Get<ComponentTypes>().Create(type);
        if (!component) {
            // The component is left out, but the object and its other components are still built.
            ReportDataError(Str(source, ": object '", o.Path(), "': unknown component type '", type, "'"));
            return;
        }
        // The view is a local, so a component must not keep the address it is given; it has to
        // read its settings during Attach or copy them.
        const Properties props(&c, Str(source, ": object '", o.Path(), "' ", type));
        // The object is still inactive here: a disabled component gets Awake, and OnEnable only once enabled.
        o.Attach(std::move(component), &props).SetEnabled(c.value("enabled", true));
    }
};

}  // namespace

// Defined here because destroying m_Impl needs the complete Impl, which the header only declares.
ObjectTemplate::~ObjectTemplate() = default;

std::unique_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string source, std::string& error)
{
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = Str(source, ":", LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0), ": ", e.what());
        return nullptr;
    } catch (const Json::exception& e) {  // a number beyond a double's range
        // This handler has to come second: parse_error derives from this type and would be caught
        // here without its line number.
        error = Str(source, ": ", e.what());
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used.
    auto tmpl = std::unique_ptr<ObjectTemplate>(new ObjectTemplate());
    tmpl->m_Source = std::move(source);
    tmpl->m_Impl = std::make_unique<Impl>();
    if (doc.is_object() && doc.contains("objects")) {
        // Other keys beside "objects" are refused, as they would otherwise be dropped unnoticed.
        if (!doc["objects"].is_array() || doc.size() != 1) {
            error = Str(tmpl->m_Source, ": a layout is { \"objects\": [ ... ] }");
            return nullptr;
        }
        tmpl->m_Impl->roots = doc["objects"];
    } else {
        // Anything else is taken as a single root. A document that is not an object, such as a
        // bare list, is then refused by CheckNode.
        tmpl->m_Impl->roots.push_back(std::move(doc));
    }
    for (const Json& root : tmpl->m_Impl->roots) {
        const std::string name = root.is_object() && root.contains("name") && root["name"].is_string()
                                     ? root["name"].get<std::string>()
                                     : std::string("?");
        std::string why;
        if (!CheckNode(root, name, why, 0)) {
            error = Str(tmpl->m_Source, ": ", why);
            return nullptr;
        }
    }
    return tmpl;
}

size_t ObjectTemplate::RootCount() const { return m_Impl->roots.size(); }

// The result can be shorter than RootCount, because roots that could not be built are left out.
// The rest keep their order in the file.
std::vector<GameObject*> ObjectTemplate::Build(Scene& scene, Transform* parent) const
{
    Builder builder{scene, m_Source};
    // Each root's wanted state is kept until all roots are built. With roots A and B, B already
    // exists when A is switched on, so callbacks in A can find it.
    std::vector<std::pair<GameObject*, bool>> built;
    for (const Json& root : m_Impl->roots)
        if (GameObject* o = builder.Node(root, parent))
            built.emplace_back(o, ActiveOf(root));
    std::vector<GameObject*> out;
    for (auto [object, active] : built) {
        object->SetActive(active);
        out.push_back(object);
    }
    return out;
}

// ---------------------------------------------------------------- Templates

const ObjectTemplate* Templates::Load(std::string_view path)
{
    // A cached null counts as a hit, so a failed path is not tried again.
    if (auto it = m_Cache.find(path); it != m_Cache.end())
        return it->second.get();
    std::unique_ptr<ObjectTemplate> tmpl;
    if (auto file = m_Resources.Locate(path, {".json"})) {
        if (auto text = ReadTextFile(*file)) {
            std::string error;
            tmpl = ObjectTemplate::Parse(*text, file->string(), error);
            if (!tmpl)
                ReportDataError(error);
        } else {
            LogError("cannot read ", file->string());
        }
    } else {
        LogWarn("template not found: ", path);
    }
    // Taken before the move empties tmpl. The pointer stays good as the map grows, since the map
    // owns the template through a pointer and Load never removes or replaces an entry.
    const ObjectTemplate* result = tmpl.get();
    m_Cache.emplace(std::string(path), std::move(tmpl));  // failures are cached too: one report each
    return result;
}

}  // namespace mg
