/*
 * Compiles a vertex and a fragment source, links them into one GL program and sends uniform values
 * to it. Build works on local GL names and replaces the held program only after a successful link,
 * so a failed rebuild leaves the previous program in place. The Set overloads go through Location,
 * which asks the driver once per name and keeps the answer until the next successful Build. The
 * glUniform calls write to whichever program is current, so Use has to come before Set.
 */
#include "platform/render/GlProgram.h"

#include "platform/engine/Log.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstdlib>

namespace mg {

namespace {

std::string InfoLog(GLuint object, bool program)
{
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in this length and reports 0 when there is no log, so the buffer
    // is kept at one character or more.
    std::string log(size_t(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    // Cuts the terminator and trailing newlines, so the text can end a log line; if nothing
    // remains, the fallback text is returned.
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log.empty() ? "(the driver gave no message)" : log;
}

// On success the caller owns the returned shader; on failure the result is 0 and `error` names the
// stage.
GLuint CompileStage(GLenum stage, std::string_view source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a zero, so the length is passed along with the pointer.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = Str(stage == GL_VERTEX_SHADER ? "vertex" : "fragment", " stage: ", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram()
{
    if (m_Program)
        glDeleteProgram(m_Program);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : m_Program(other.m_Program), m_Name(std::move(other.m_Name)), m_Locations(std::move(other.m_Locations))
{
    // The source must give up the name, or its destructor would delete the program now held here.
    other.m_Program = 0;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    // Without this test a self-move would delete the program and then keep its dead name.
    if (this != &other) {
        if (m_Program)
            glDeleteProgram(m_Program);
        m_Program = other.m_Program;
        m_Name = std::move(other.m_Name);
        m_Locations = std::move(other.m_Locations);
        other.m_Program = 0;
    }
    return *this;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error)
{
    m_Name = std::string(name);
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return false;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program no longer needs the shader objects. They are still attached, so GL only
    // flags them here and frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = Str("link: ", InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (m_Program)
        glDeleteProgram(m_Program);
    m_Program = program;
    // Locations belong to one link; in the new program the same numbers may mean other uniforms.
    m_Locations.clear();
    return true;
}

void GlProgram::BuildOrExit(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
{
    std::string error;
    if (Build(name, vertexSource, fragmentSource, error))
        return;
    LogError("shader \"", name, "\" failed to compile: ", error);
    std::exit(2);
}

void GlProgram::Use() const { glUseProgram(m_Program); }

int GlProgram::Location(const char* name)
{
    auto it = m_Locations.find(name);
    if (it == m_Locations.end())
        it = m_Locations.emplace(name, glGetUniformLocation(m_Program, name)).first;
    return it->second;
}

void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::mat3& v)
{
    // glm stores matrices by column, as GL expects, so no transpose is asked for.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::mat4& v)
{
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace mg
