#pragma once
// A picture the renderer can sample: an Image plus how to filter and wrap it.
#include "platform/render/GpuResource.h"
#include "platform/render/Image.h"

#include <memory>

namespace mg {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
};

class Texture : public GpuResource {
public:
    explicit Texture(Image image, TextureSettings settings = {}) : m_Image(std::move(image)), m_Settings(settings) {}

    const Image& GetImage() const { return m_Image; }
    const TextureSettings& Settings() const { return m_Settings; }
    int Width() const { return m_Image.width; }
    int Height() const { return m_Image.height; }

    // Edits in place; call Changed() after, so the renderer uploads it again.
    Image& EditImage() { return m_Image; }
    void Changed() { Touch(); }
    void SetImage(Image image)
    {
        m_Image = std::move(image);
        Touch();
    }

private:
    Image m_Image;
    TextureSettings m_Settings;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace mg
