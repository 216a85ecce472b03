/*
 * Works with coverage values stored row by row for a rectangle that may lie anywhere, negative
 * coordinates included. The set operations, and the copying steps of the blur, go through Combine,
 * which reads both masks at each pixel of an output box, even outside their own bounds, and so
 * relies on Mask::At accepting such coordinates. The blur picks a true Gaussian for small sigmas
 * and three box passes for larger ones. Operations return new masks and leave their inputs as they
 * were.
 */
#include "tools/artgen/draw/Mask.h"

#include <algorithm>
#include <cmath>

namespace mg::art {

IRect Intersect(const IRect& a, const IRect& b)
{
    IRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Rectangles that don't meet give a reversed result, such as x from 6 to 4; it is replaced by
    // the default one so that no negative width gets out.
    return r.Empty() ? IRect{} : r;
}

IRect Unite(const IRect& a, const IRect& b)
{
    // An empty rectangle has no say in the result; otherwise its corner would stretch the box
    // towards it.
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

IRect Grow(const IRect& r, int by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

// Empty bounds are normalised before the size is computed, as a negative width cast to size_t
// would ask for a huge buffer.
Mask::Mask(const IRect& bounds, float value)
    : m_Bounds(bounds.Empty() ? IRect{} : bounds), m_Values(size_t(m_Bounds.Width()) * size_t(m_Bounds.Height()), value)
{
}

float Mask::Sum() const
{
    // Summed in double, since a float total stops registering small values once a large mask has
    // made it big.
    double s = 0;
    for (float v : m_Values)
        s += v;
    return float(s);
}

namespace {

template <class Op>
Mask Combine(const Mask& a, const Mask& b, const IRect& box, Op op)
{
    Mask out(box);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            out.Ref(x, y) = op(a.At(x, y), b.At(x, y));
    return out;
}

// Widths of three boxes whose repeated blur approximates a Gaussian of `sigma`.
void BoxWidths(float sigma, int widths[3])
{
    // For sigma 4 this is about 8.06, so the widths to mix are 7 and 9. They must be odd to have a
    // centre pixel and a whole radius.
    const float ideal = std::sqrt(12.0f * sigma * sigma / 3.0f + 1.0f);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const float m = (12.0f * sigma * sigma - 3.0f * float(lower * lower) - 12.0f * float(lower) - 9.0f) /
                    (-4.0f * float(lower) - 4.0f);
    // The number of passes that use the narrower box. Sigma 4 gives 1.5, rounded to 2, hence
    // widths 7, 7 and 9.
    const int small = int(std::round(m));
    for (int i = 0; i < 3; ++i)
        widths[i] = i < small ? lower : upper;
}

// One running-sum box pass along a line of `n` values spaced by `stride`; zero beyond the ends.
void BoxLine(float* data, int n, size_t stride, int radius, std::vector<float>& scratch)
{
    scratch.assign(size_t(n), 0.0f);
    const float scale = 1.0f / float(2 * radius + 1);
    double sum = 0;
    for (int i = 0; i <= radius && i < n; ++i)
        sum += data[size_t(i) * stride];
    // The sum covers i - radius to i + radius, then slides by one, so the cost doesn't depend on
    // the radius. Results go to scratch because the original values are still needed when they
    // leave the window.
    for (int i = 0; i < n; ++i) {
        scratch[size_t(i)] = float(sum) * scale;
        const int add = i + radius + 1, drop = i - radius;
        if (add < n)
            sum += data[size_t(add) * stride];
        if (drop >= 0)
            sum -= data[size_t(drop) * stride];
    }
    for (int i = 0; i < n; ++i)
        data[size_t(i) * stride] = scratch[size_t(i)];
}

void GaussLine(float* data, int n, size_t stride, const std::vector<float>& kernel, std::vector<float>& scratch)
{
    // The line with zeros on both sides, so the taps need no bounds checks.
    const int r = int(kernel.size()) - 1;
    scratch.assign(size_t(n + 2 * r), 0.0f);
    for (int i = 0; i < n; ++i)
        scratch[size_t(i + r)] = data[size_t(i) * stride];
    for (int i = 0; i < n; ++i) {
        const float* c = &scratch[size_t(i + r)];
        float s = c[0] * kernel[0];
        for (int k = 1; k <= r; ++k)
            s += (c[k] + c[-k]) * kernel[size_t(k)];
        data[size_t(i) * stride] = s;
    }
}

}  // namespace

Mask Union(const Mask& a, const Mask& b)
{
    // For cover within 0..1 this can't pass 1: two halves give 0.75.
    return Combine(a, b, Unite(a.Bounds(), b.Bounds()), [](float p, float q) { return p + q - p * q; });
}

Mask Intersection(const Mask& a, const Mask& b)
{
    return Combine(a, b, Intersect(a.Bounds(), b.Bounds()), [](float p, float q) { return p * q; });
}

Mask Difference(const Mask& a, const Mask& b)
{
    // Nothing outside `a` can remain, so its bounds are enough. The order of the arguments
    // matters.
    return Combine(a, b, a.Bounds(), [](float p, float q) { return p * (1.0f - q); });
}

Mask Mask::Blurred(float sigma, const IRect& limit) const
{
    if (Empty())
        return {};
    if (sigma <= 0.05f)
        return Combine(*this, Mask(), Intersect(m_Bounds, limit), [](float p, float) { return p; });
    // The box grows by the reach of the blur, 10 px for sigma 3, before it is clipped. Cover
    // outside `limit` is dropped here and counts as zero in the blur.
    const IRect box = Intersect(Grow(m_Bounds, int(std::ceil(sigma * 3.0f)) + 1), limit);
    Mask out = Combine(*this, Mask(), box, [](float p, float) { return p; });
    const int w = box.Width(), h = box.Height();
    float* data = out.m_Values.data();
    std::vector<float> scratch;
    if (sigma <= 3.0f) {
        std::vector<float> kernel(size_t(std::ceil(sigma * 3.0f)) + 1);
        float total = 0;
        for (size_t k = 0; k < kernel.size(); ++k) {
            kernel[k] = std::exp(-float(k * k) / (2 * sigma * sigma));
            // Every entry but the centre is used twice, so it counts twice in the total; dividing
            // by that keeps solid areas at their value.
            total += k == 0 ? kernel[k] : 2 * kernel[k];
        }
        for (float& k : kernel)
            k /= total;
        // A Gaussian separates into rows and then columns, which needs far fewer taps than a
        // square kernel. Columns are walked with a stride of one row.
        for (int y = 0; y < h; ++y)
            GaussLine(data + size_t(y) * size_t(w), w, 1, kernel, scratch);
        for (int x = 0; x < w; ++x)
            GaussLine(data + x, h, size_t(w), kernel, scratch);
        return out;
    }
    int widths[3];
    BoxWidths(sigma, widths);
    for (int pass = 0; pass < 3; ++pass) {
        const int r = (widths[pass] - 1) / 2;
        for (int y = 0; y < h; ++y)
            BoxLine(data + size_t(y) * size_t(w), w, 1, r, scratch);
        for (int x = 0; x < w; ++x)
            BoxLine(data + x, h, size_t(w), r, scratch);
    }
    return out;
}

Mask Mask::Shifted(glm::vec2 offset, const IRect& limit) const
{
    if (Empty())
        return {};
    // Floor rather than truncation keeps the fraction in 0..1 for negative offsets too: -0.5
    // becomes -1 plus 0.5.
    const int ox = int(std::floor(offset.x)), oy = int(std::floor(offset.y));
    const float fx = offset.x - float(ox), fy = offset.y - float(oy);
    // A fractional shift spreads each value over two columns and two rows, so the box is one
    // larger at the far ends.
    const IRect box =
        Intersect({m_Bounds.x0 + ox, m_Bounds.y0 + oy, m_Bounds.x1 + ox + 1, m_Bounds.y1 + oy + 1}, limit);
    Mask out(box);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const int sx = x - ox, sy = y - oy;
            out.Ref(x, y) = At(sx, sy) * (1 - fx) * (1 - fy) + At(sx - 1, sy) * fx * (1 - fy) +
                            At(sx, sy - 1) * (1 - fx) * fy + At(sx - 1, sy - 1) * fx * fy;
        }
    }
    return out;
}

Mask Mask::Inverted(const IRect& area) const
{
    // The inverse has no natural bounds, so the caller says which area it should cover.
    return Combine(*this, Mask(), area, [](float p, float) { return 1.0f - p; });
}

Mask Mask::Scaled(float factor) const
{
    Mask out = *this;
    // Clamping keeps the values valid as cover: a factor of 3 turns 0.4 into 1, not 1.2.
    for (float& v : out.m_Values)
        v = std::clamp(v * factor, 0.0f, 1.0f);
    return out;
}

}  // namespace mg::art
