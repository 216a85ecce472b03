#pragma once
// The 2D layer the widget kit draws with. Canvas units are those of a reference screen (1280 x 720
// by default), origin at the top-left, y down; the canvas scales them to the frame, letterboxed or
// expanded to the whole frame. Drawing only records triangles (no GL here): the renderer draws
// them over the 3D image at the end of the frame, in the order they were recorded.
#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace mg {

struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;
    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }
};

enum class CanvasScaleMode {
    Letterbox,  // the reference rectangle, centred, bars outside it; nothing is drawn on the bars
    Expand,     // same scale, but the canvas reaches the frame's edges (for edge-anchored widgets)
};

enum class FillMode { None, Horizontal, Vertical, Radial };

struct SpriteStyle {
    glm::vec4 color{1.0f};  // multiplies the picture; alpha is the opacity
    FillMode fill = FillMode::None;
    float fillAmount = 1.0f;  // 0..1
    // Horizontal fills from the left, vertical from the bottom, radial clockwise from the top;
    // inverted fills from the other end (or anticlockwise).
    bool fillInverted = false;
    float rotation = 0.0f;  // degrees, clockwise on screen, about the pivot
    glm::vec2 pivot{0.5f};  // within the rectangle, 0..1 from its top-left
    bool sliced = false;    // nine-slice with the region's border; radial fills draw unsliced
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24.0f;  // em size in canvas units
    glm::vec4 color{1.0f};
    std::vector<glm::vec4> colors;  // per code point of the text; shorter lists fall back to `color`
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
    float letterSpacing = 0.0f;  // extra room after each character, in em
};

struct CanvasVertex {
    glm::vec2 position;  // frame pixels, top-left origin
    glm::vec2 uv;
    glm::vec4 color;
};

struct CanvasBatch {
    std::shared_ptr<const Texture> texture;  // null: plain colour
    std::optional<glm::ivec4> scissor;       // frame pixels x, y, width, height from the top-left
    uint32_t firstIndex = 0, indexCount = 0;
};

class Canvas {
public:
    explicit Canvas(glm::vec2 referenceSize = {1280, 720}, CanvasScaleMode mode = CanvasScaleMode::Expand);

    // The frame in pixels; set before drawing (the render system does it every frame).
    void SetFrameSize(int width, int height);
    void SetScaleMode(CanvasScaleMode mode);
    int FrameWidth() const { return m_FrameWidth; }
    int FrameHeight() const { return m_FrameHeight; }
    glm::vec2 ReferenceSize() const { return m_Reference; }
    // pixel = offset + canvas * scale
    float Scale() const { return m_Scale; }
    glm::vec2 Offset() const { return m_Offset; }
    // The part of canvas space that is on screen (wider or taller than the reference when expanded).
    CanvasRect VisibleRect() const;

    glm::vec2 CanvasToPixel(glm::vec2 canvas) const { return m_Offset + canvas * m_Scale; }
    glm::vec2 PixelToCanvas(glm::vec2 pixel) const { return (pixel - m_Offset) / m_Scale; }
    // Viewport points run 0..1 from the frame's bottom-left (as camera projections give them).
    glm::vec2 ViewportToCanvas(glm::vec2 viewport) const;
    glm::vec2 CanvasToViewport(glm::vec2 canvas) const;
    // For pointer input: canvas = (window - offset) / scale, with window points in the window's
    // logical units (mouse events) while the whole frame fills the window.
    struct WindowMapping {
        float scale;
        glm::vec2 offset;
    };
    WindowMapping WindowTransform(int windowWidth, int windowHeight) const;

    void DrawSprite(const SpriteAtlas& atlas, std::string_view name, const CanvasRect& rect,
                    const SpriteStyle& style = {});
    // A whole texture, or part of it (u0, v0, u1, v1 with v from the top).
    void DrawImage(std::shared_ptr<const Texture> texture, const CanvasRect& rect, const SpriteStyle& style = {},
                   glm::vec4 uv = {0, 0, 1, 1});
    void DrawRect(const CanvasRect& rect, const glm::vec4& color);
    void DrawText(Font& font, std::string_view utf8, const CanvasRect& rect, const TextStyle& style = {});
    // Width and height of the text block; maxWidth <= 0 for a single unwrapped block.
    static glm::vec2 MeasureText(const Font& font, std::string_view utf8, float size, float maxWidth = 0,
                                 float lineSpacing = 1.0f, float letterSpacing = 0.0f);

    // Nested clip rectangles (scroll views): each clips to its intersection with the one outside it.
    void PushClip(const CanvasRect& rect);
    void PopClip();
    size_t ClipDepth() const { return m_Clips.size(); }

    // Painters run in order just before the renderer draws the canvas, once per frame.
    int AddPainter(int order, std::function<void(Canvas&)> painter);
    void RemovePainter(int id);
    void RunPainters();

    const std::vector<CanvasVertex>& Vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }
    const std::vector<CanvasBatch>& Batches() const { return m_Batches; }
    // Drops what was recorded; the renderer calls it after drawing a frame.
    void Reset();

private:
    struct Painter {
        int id, order;
        std::function<void(Canvas&)> fn;
    };
    void Refit();
    std::optional<glm::ivec4> CurrentScissor() const;
    void BeginBatch(std::shared_ptr<const Texture> texture);
    void AddQuadPixels(const glm::vec2 (&corners)[4], const glm::vec4& uv, const glm::vec4& color);
    void DrawRegion(std::shared_ptr<const Texture> texture, const CanvasRect& rect, glm::vec4 uv,
                    const SpriteStyle& style);
    void DrawSliced(std::shared_ptr<const Texture> texture, const SpriteRegion& region, glm::vec4 uv,
                    const CanvasRect& rect, const SpriteStyle& style);

    glm::vec2 m_Reference;
    CanvasScaleMode m_Mode;
    int m_FrameWidth = 1280, m_FrameHeight = 720;
    float m_Scale = 1;
    glm::vec2 m_Offset{0.0f};
    std::vector<glm::vec4> m_Clips;  // pixel rectangles x0, y0, x1, y1
    std::vector<CanvasVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<CanvasBatch> m_Batches;
    std::vector<Painter> m_Painters;
    int m_NextPainter = 1;
};

}  // namespace mg
