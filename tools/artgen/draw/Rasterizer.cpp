// Area-coverage scan conversion: every edge adds, to each pixel cell it passes, the signed area it
// sweeps to its right; a running sum along each row turns those deltas into coverage. Edges are
// cut at the left and right of the picture and then clamped onto them, which keeps the winding of
// everything to their right intact.
#include "tools/artgen/draw/Mask.h"

#include <algorithm>
#include <cmath>

namespace mg::art {

namespace {

class Accumulator {
public:
    Accumulator(const IRect& box)
        : m_Box(box), m_Stride(box.Width() + 2), m_Cells(size_t(m_Stride) * size_t(box.Height()), 0.0f)
    {
    }

    void AddEdge(glm::vec2 p0, glm::vec2 p1)
    {
        p0 -= glm::vec2(float(m_Box.x0), float(m_Box.y0));
        p1 -= glm::vec2(float(m_Box.x0), float(m_Box.y0));
        const float w = float(m_Box.Width());
        // Split at x = 0 and x = w so each piece lies on one side of each border.
        float cuts[4] = {0.0f, 1.0f, 1.0f, 1.0f};
        int count = 1;
        for (float border : {0.0f, w}) {
            if ((p0.x - border) * (p1.x - border) < 0)
                cuts[count++] = (border - p0.x) / (p1.x - p0.x);
        }
        if (count == 3 && cuts[2] < cuts[1])
            std::swap(cuts[1], cuts[2]);
        cuts[count++] = 1.0f;
        for (int i = 0; i + 1 < count; ++i) {
            glm::vec2 a = p0 + (p1 - p0) * cuts[i], b = p0 + (p1 - p0) * cuts[i + 1];
            a.x = std::clamp(a.x, 0.0f, w);
            b.x = std::clamp(b.x, 0.0f, w);
            AddLine(a, b);
        }
    }

    Mask Resolve() const
    {
        Mask mask(m_Box);
        const int w = m_Box.Width();
        for (int y = 0; y < m_Box.Height(); ++y) {
            const float* row = &m_Cells[size_t(y) * size_t(m_Stride)];
            float sum = 0;
            for (int x = 0; x < w; ++x) {
                sum += row[x];
                mask.Ref(m_Box.x0 + x, m_Box.y0 + y) = std::min(1.0f, std::abs(sum));
            }
        }
        return mask;
    }

private:
    // R(u) = integral of clamp(s, 0, 1) ds from -inf to u.
    static float Ramp(float u) { return u <= 0 ? 0.0f : (u >= 1 ? u - 0.5f : 0.5f * u * u); }

    // Mean, over x uniform in [xl, xr], of how much of the cell [t-1, t] lies right of x.
    static float Covered(float t, float xl, float xr)
    {
        if (xr - xl < 1e-5f)
            return std::clamp(t - 0.5f * (xl + xr), 0.0f, 1.0f);
        return (Ramp(t - xl) - Ramp(t - xr)) / (xr - xl);
    }

    void AddLine(glm::vec2 a, glm::vec2 b)
    {
        if (a.y == b.y)
            return;
        const float dir = a.y < b.y ? 1.0f : -1.0f;
        if (a.y > b.y)
            std::swap(a, b);
        const float h = float(m_Box.Height());
        const float top = std::max(a.y, 0.0f), bottom = std::min(b.y, h);
        if (top >= bottom)
            return;
        const float dxdy = (b.x - a.x) / (b.y - a.y);
        for (int row = int(std::floor(top)); row < int(std::ceil(bottom)); ++row) {
            const float y0 = std::max(top, float(row)), y1 = std::min(bottom, float(row + 1));
            if (y1 <= y0)
                continue;
            const float xa = a.x + (y0 - a.y) * dxdy, xb = a.x + (y1 - a.y) * dxdy;
            const float xl = std::min(xa, xb), xr = std::max(xa, xb);
            const float d = (y1 - y0) * dir;
            float* cells = &m_Cells[size_t(row) * size_t(m_Stride)];
            const int first = std::max(0, int(std::floor(xl)));
            const int last = std::min(m_Stride - 1, int(std::floor(xr)) + 1);
            float previous = 0;  // coverage of the cell left of `first` is 0
            for (int c = first; c <= last; ++c) {
                const float now = c == last ? 1.0f : Covered(float(c + 1), xl, xr);
                cells[c] += d * (now - previous);
                previous = now;
            }
        }
    }

    IRect m_Box;
    int m_Stride;
    std::vector<float> m_Cells;
};

}  // namespace

Mask Rasterize(const Path& path, int width, int height)
{
    const Rect b = path.Bounds();
    if (b.Empty())
        return {};
    const IRect box =
        Intersect({int(std::floor(b.x0)), int(std::floor(b.y0)), int(std::ceil(b.x1)) + 1, int(std::ceil(b.y1)) + 1},
                  {0, 0, width, height});
    if (box.Empty())
        return {};
    Accumulator acc(box);
    for (const Contour& c : path.Contours()) {
        const auto& p = c.points;
        for (size_t i = 0; i < p.size(); ++i)
            acc.AddEdge(p[i], p[(i + 1) % p.size()]);
    }
    return acc.Resolve();
}

}  // namespace mg::art
