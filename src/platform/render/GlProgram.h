#pragma once
// A linked GL shader program with cached uniform locations. Needs a current GL context.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace mg {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // On failure `error` holds the stage and the driver's own message.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);
    // The renderer cannot work without its shaders: names the shader and the driver's message, exits 2.
    void BuildOrExit(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    bool Valid() const { return m_Program != 0; }
    const std::string& Name() const { return m_Name; }
    void Use() const;

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const glm::vec2& v);
    void Set(const char* name, const glm::vec3& v);
    void Set(const char* name, const glm::vec4& v);
    void Set(const char* name, const glm::mat3& v);
    void Set(const char* name, const glm::mat4& v);

private:
    int Location(const char* name);
    unsigned int m_Program = 0;
    std::string m_Name;
    std::unordered_map<std::string, int> m_Locations;
};

}  // namespace mg
