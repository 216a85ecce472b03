#pragma once
// Coverage, 0..1 per pixel, kept only over the rectangle a shape touches. Shapes become masks
// (Rasterize), masks combine (union, intersection, difference), soften (Blurred) and move
// (Shifted); a picture is painted through them.
#include "tools/artgen/draw/Path.h"

#include <vector>

namespace mg::art {

struct IRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(int x, int y) const { return x >= x0 && y >= y0 && x < x1 && y < y1; }
};

IRect Intersect(const IRect& a, const IRect& b);
IRect Unite(const IRect& a, const IRect& b);
IRect Grow(const IRect& r, int by);

class Mask {
public:
    Mask() = default;
    explicit Mask(const IRect& bounds, float value = 0.0f);

    const IRect& Bounds() const { return m_Bounds; }
    bool Empty() const { return m_Bounds.Empty(); }
    float At(int x, int y) const
    {
        return m_Bounds.Contains(x, y)
                   ? m_Values[size_t(y - m_Bounds.y0) * size_t(m_Bounds.Width()) + size_t(x - m_Bounds.x0)]
                   : 0.0f;
    }
    // Only for pixels inside the bounds.
    float& Ref(int x, int y)
    {
        return m_Values[size_t(y - m_Bounds.y0) * size_t(m_Bounds.Width()) + size_t(x - m_Bounds.x0)];
    }
    float Sum() const;

    // Gaussian blur with standard deviation `sigma`; the result may spread up to `limit`.
    Mask Blurred(float sigma, const IRect& limit) const;
    // Moved by a (possibly fractional) offset, cut to `limit`.
    Mask Shifted(glm::vec2 offset, const IRect& limit) const;
    // 1 - coverage over `area`.
    Mask Inverted(const IRect& area) const;
    Mask Scaled(float factor) const;

private:
    IRect m_Bounds;
    std::vector<float> m_Values;
};

Mask Union(const Mask& a, const Mask& b);
Mask Intersection(const Mask& a, const Mask& b);
Mask Difference(const Mask& a, const Mask& b);

// Exact area coverage of a filled path (non-zero winding), cut to the picture [0,w) x [0,h).
Mask Rasterize(const Path& path, int width, int height);

}  // namespace mg::art
