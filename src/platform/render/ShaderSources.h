#pragma once
// GLSL 3.30 sources of every shader the renderer uses, kept in the program so no file can go missing.
#include <string>
#include <string_view>
#include <vector>

namespace mg::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;  // SOFT_SHADOWS: four filtered shadow taps instead of one
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kFlareFragment;
extern const char* const kCompositeFragment;
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

// `source` with "#define <name>" for each of `defines` after its #version line.
std::string WithDefines(std::string_view source, const std::vector<std::string_view>& defines);

}  // namespace mg::shaders
