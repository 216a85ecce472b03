#pragma once
// Rendering a scene to a picture with no display: an offscreen GL context (SDL's offscreen driver)
// and the game's own renderer, so pictures look as the game draws them.
#include "platform/render/Image.h"

#include <memory>
#include <string>

namespace mg {
class Renderer;
class Scene;
class Window;
}  // namespace mg

namespace mg::content {

class OffscreenRenderer {
public:
    // Null with the reason when no GL context can be had.
    static std::unique_ptr<OffscreenRenderer> Create(std::string& why);
    ~OffscreenRenderer();

    // Every active camera of the scene, in depth order, at width x height. The Registry's Screen must
    // have that size (cameras take their aspect from it).
    Image Render(const Scene& scene, int width, int height);

private:
    OffscreenRenderer() = default;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Renderer> m_Renderer;
};

// Halves an image `times` times with a box filter (supersampling down to size).
Image Downsample(const Image& image, int times);
// Straight alpha from the same picture rendered over black and over white.
Image MergeAlpha(const Image& overBlack, const Image& overWhite);

}  // namespace mg::content
