#pragma once
// Object templates and scene layouts: JSON files under resources/ that describe object trees (names,
// tags, transforms, components by type name with their settings, nested templates). Components come
// from ComponentTypes, which each module fills with its own types at start.
//
//   { "name": "Row", "tag": "Untagged", "active": true, "layer": 0,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Label", "enabled": true, "text": "..." } ],
//     "children": [ ... ],            // objects
//     "template": "UI/Lobby/Row" }    // instead of components/children: another template's tree
//   A layout file is { "objects": [ ... ] } with any number of roots. "enabled": false switches a
//   component off (it gets Awake, not OnEnable, until enabled); on an object it means "active": false.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Component;
class GameObject;
class Resources;
class Scene;
class Transform;

// Bad content in a data file: logged, and the program ends with exit status 2 at the end of the frame.
void ReportDataError(const std::string& message);

// Read-only view of one component's settings. A value of the wrong type is a data error naming the
// file, the object and the key; the default is returned.
class Properties {
public:
    Properties(const void* json, std::string context) : m_Json(json), m_Context(std::move(context)) {}

    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    float Float(std::string_view key, float fallback = 0) const;
    int Int(std::string_view key, int fallback = 0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    glm::vec2 Vec2(std::string_view key, glm::vec2 fallback = glm::vec2(0)) const;
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback = glm::vec3(0)) const;
    glm::vec4 Vec4(std::string_view key, glm::vec4 fallback = glm::vec4(0)) const;
    std::vector<std::string> Strings(std::string_view key) const;
    std::vector<float> Floats(std::string_view key) const;
    // Nested object or array elements.
    Properties Child(std::string_view key) const;
    size_t ElementCount(std::string_view key) const;
    Properties Element(std::string_view key, size_t index) const;

    const std::string& Context() const { return m_Context; }
    void Error(std::string_view message) const;

private:
    const void* Find(std::string_view key) const;
    const void* m_Json;
    std::string m_Context;
};

class ComponentTypes {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    void Register(std::string typeName, Factory factory) { m_Factories[std::move(typeName)] = std::move(factory); }
    template <class T>
    void Register(std::string typeName)
    {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Has(std::string_view typeName) const { return m_Factories.find(typeName) != m_Factories.end(); }

private:
    std::map<std::string, Factory, std::less<>> m_Factories;
};

class Templates;

class ObjectTemplate {
public:
    // Parses and checks the structure; on failure `error` is "source:line: reason" and null is returned.
    static std::unique_ptr<ObjectTemplate> Parse(std::string_view text, std::string source, std::string& error);
    ~ObjectTemplate();

    const std::string& Source() const { return m_Source; }
    size_t RootCount() const;
    // Builds every root under `parent`; the new objects get Awake/OnEnable once the whole tree exists.
    std::vector<GameObject*> Build(Scene& scene, Transform* parent) const;

private:
    struct Impl;
    ObjectTemplate() = default;
    std::string m_Source;
    std::unique_ptr<Impl> m_Impl;
};

// Templates by resource path, parsed once.
class Templates {
public:
    explicit Templates(const Resources& resources) : m_Resources(resources) {}
    // Null when missing (logged once) or malformed (a data error).
    const ObjectTemplate* Load(std::string_view path);
    size_t CachedCount() const { return m_Cache.size(); }

private:
    const Resources& m_Resources;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> m_Cache;
};

}  // namespace mg
