/*
 * Turns shapes, curves and strokes into contours of straight lines in output coordinates. Apart
 * from AddRaw and Add, the drawing calls put their points through the current transform, so
 * SetTransform affects only what is added later. Free-form points gather in `m_Open`; FlushOpen
 * and AddClosed move finished outlines into `m_Contours`. Until Close, End or the next shape
 * finishes it, an open contour is not seen by Bounds, Transformed, Add or StrokePath. Stored
 * contours have at least two points, which StrokePath relies on.
 */
#include "tools/artgen/draw/Path.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mg::art {

namespace {

constexpr float kPi = 3.14159265358979f;
// Largest distance, in output pixels, a flattened curve may stray from the true one.
constexpr float kTolerance = 0.04f;

glm::vec2 Perp(glm::vec2 v) { return {-v.y, v.x}; }

}  // namespace

Affine Affine::Rotate(float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

Affine Affine::RotateAbout(glm::vec2 center, float radians)
{
    return Translate(center) * Rotate(radians) * Translate(-center);
}

Affine Affine::operator*(const Affine& o) const
{
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

// Square root of the determinant's size, so a stretch gives the geometric mean: Scale(4, 1) yields
// 2. A mirror counts the same as no mirror.
float Affine::ScaleFactor() const { return std::sqrt(std::abs(a * d - b * c)); }

// Shoelace sum, wrapping from the last point to the first. The square (0,0), (1,0), (1,1), (0,1)
// adds 0 + 1 + 1 + 0 = 2, halved to +1. Doubles limit the loss when large products nearly cancel.
float SignedArea(std::span<const glm::vec2> pts)
{
    double sum = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        sum += double(p.x) * q.y - double(q.x) * p.y;
    }
    return float(sum * 0.5);
}

Path& Path::SetTransform(const Affine& transform)
{
    m_Transform = transform;
    return *this;
}

// A lone point makes no line and is dropped. The clear is needed even after the move, since a
// moved-from vector has no promised contents.
void Path::FlushOpen()
{
    if (m_Open.size() >= 2)
        m_Contours.push_back({std::move(m_Open), false});
    m_Open.clear();
}

// Fewer than three points enclose nothing and are dropped. The winding is checked after the
// transform, so a mirroring transform cannot make one shape cancel another where they overlap.
void Path::AddClosed(std::vector<glm::vec2> points)
{
    if (points.size() < 3)
        return;
    if (SignedArea(points) < 0)
        std::reverse(points.begin(), points.end());
    m_Contours.push_back({std::move(points), true});
}

int Path::CurveSteps(float length) const
{
    // `length` is that of the control polygon in output pixels. For 100 pixels: sqrt(100 / 0.04) =
    // 50, times 0.35 is 17.5, so 18 lines.
    return std::clamp(int(std::ceil(std::sqrt(length / kTolerance) * 0.35f)), 2, 400);
}

Path& Path::MoveTo(glm::vec2 p)
{
    FlushOpen();
    m_Open.push_back(m_Transform.Apply(p));
    return *this;
}

Path& Path::LineTo(glm::vec2 p)
{
    m_Open.push_back(m_Transform.Apply(p));
    return *this;
}

Path& Path::QuadTo(glm::vec2 control, glm::vec2 p)
{
    // With no current point to curve from, the control point is ignored and the contour just
    // starts at `p`.
    if (m_Open.empty())
        return MoveTo(p);
    // `p0` is already in output coordinates and must not be transformed again. Transforming the
    // control points is enough, as an affine map of a Bezier curve is the curve of the mapped
    // points.
    const glm::vec2 p0 = m_Open.back(), c = m_Transform.Apply(control), p1 = m_Transform.Apply(p);
    const int n = CurveSteps(glm::length(c - p0) + glm::length(p1 - c));
    // Starts at 1 because `p0` is already the last point in `m_Open`.
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        m_Open.push_back(u * u * p0 + 2 * u * t * c + t * t * p1);
    }
    return *this;
}

Path& Path::CubicTo(glm::vec2 c1, glm::vec2 c2, glm::vec2 p)
{
    if (m_Open.empty())
        return MoveTo(p);
    const glm::vec2 p0 = m_Open.back(), a = m_Transform.Apply(c1), b = m_Transform.Apply(c2), p1 = m_Transform.Apply(p);
    const int n = CurveSteps(glm::length(a - p0) + glm::length(b - a) + glm::length(p1 - b));
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        m_Open.push_back(u * u * u * p0 + 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * p1);
    }
    return *this;
}

Path& Path::ArcTo(glm::vec2 center, float radius, float a0, float a1)
{
    const float r = std::max(radius * m_Transform.ScaleFactor(), 0.01f);
    // A chord spanning angle s strays about r * s * s / 8 from its arc; this solves that for the
    // tolerance. With r = 50 the step is sqrt(0.32 / 50) = 0.08, so a quarter turn takes 20 lines.
    const float step = std::sqrt(8.0f * kTolerance / r);
    const int n = std::clamp(int(std::ceil(std::abs(a1 - a0) / step)), 1, 2000);
    // Includes the start point, so an arc added to an open contour is joined to it by a straight
    // line.
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(n);
        m_Open.push_back(m_Transform.Apply(center + radius * glm::vec2(std::cos(a), std::sin(a))));
    }
    return *this;
}

// A contour of fewer than three points vanishes here; End would keep a two-point one as a line.
Path& Path::Close()
{
    std::vector<glm::vec2> pts = std::move(m_Open);
    m_Open.clear();
    AddClosed(std::move(pts));
    return *this;
}

Path& Path::End()
{
    FlushOpen();
    return *this;
}

Path& Path::AddRect(const Rect& r) { return AddPolygon({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}); }

Path& Path::AddRoundRect(const Rect& r, float radius) { return AddRoundRect(r, radius, radius, radius, radius); }

Path& Path::AddRoundRect(const Rect& r, float tl, float tr, float br, float bl)
{
    FlushOpen();
    // No corner may take more than half the shorter side, so neighbouring corners cannot overlap.
    const float limit = std::min(r.Width(), r.Height()) * 0.5f;
    tl = std::clamp(tl, 0.0f, limit);
    tr = std::clamp(tr, 0.0f, limit);
    br = std::clamp(br, 0.0f, limit);
    bl = std::clamp(bl, 0.0f, limit);
    const auto corner = [&](glm::vec2 c, float radius, float a0) {
        if (radius <= 0)
            m_Open.push_back(m_Transform.Apply(c));
        else
            ArcTo(c, radius, a0, a0 + kPi / 2);
    };
    // Angle kPi points left and, with y growing downwards, 1.5 * kPi points up. Each corner
    // therefore ends where the straight edge to the next one begins.
    corner({r.x0 + tl, r.y0 + tl}, tl, kPi);
    corner({r.x1 - tr, r.y0 + tr}, tr, 1.5f * kPi);
    corner({r.x1 - br, r.y1 - br}, br, 0);
    corner({r.x0 + bl, r.y1 - bl}, bl, 0.5f * kPi);
    return Close();
}

Path& Path::AddCircle(glm::vec2 center, float radius) { return AddEllipse(center, radius, radius); }

Path& Path::AddEllipse(glm::vec2 center, float rx, float ry)
{
    FlushOpen();
    const float r = std::max(std::max(rx, ry) * m_Transform.ScaleFactor(), 0.01f);
    const int n = std::clamp(int(std::ceil(2 * kPi / std::sqrt(8.0f * kTolerance / r))), 8, 2000);
    // Corners slightly outside the curve, so the polygon has the ellipse's area.
    const float grow = std::sqrt(2 * kPi / (float(n) * std::sin(2 * kPi / float(n))));
    std::vector<glm::vec2> pts;
    pts.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        pts.push_back(m_Transform.Apply(center + grow * glm::vec2(rx * std::cos(a), ry * std::sin(a))));
    }
    AddClosed(std::move(pts));
    return *this;
}

Path& Path::AddPolygon(std::span<const glm::vec2> points)
{
    // Stores any pending line first, so it stays a separate contour ahead of the polygon.
    FlushOpen();
    std::vector<glm::vec2> pts;
    pts.reserve(points.size());
    for (glm::vec2 p : points)
        pts.push_back(m_Transform.Apply(p));
    AddClosed(std::move(pts));
    return *this;
}

Path& Path::AddPolygon(std::initializer_list<glm::vec2> points)
{
    return AddPolygon(std::span<const glm::vec2>(points.begin(), points.size()));
}

Path& Path::AddRoundPolygon(std::span<const glm::vec2> points, float radius)
{
    FlushOpen();
    const size_t n = points.size();
    if (n < 3)
        return *this;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = points[(i + n - 1) % n], p = points[i], next = points[(i + 1) % n];
        const float la = glm::length(prev - p), lb = glm::length(next - p);
        // A repeated point gives no direction to measure the corner angle from.
        if (la < 1e-6f || lb < 1e-6f)
            continue;
        const glm::vec2 u = (prev - p) / la, v = (next - p) / lb;
        const float half = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f)) * 0.5f;
        // Distance from the corner to where a circle of this radius touches both edges. At a right
        // angle `half` is 45 degrees and its tangent 1, so `t` equals the radius; sharper corners
        // need more.
        float t = radius / std::max(std::tan(half), 1e-4f);
        // Stopping at the middle of each edge keeps the cuts of two neighbouring corners from
        // crossing.
        t = std::min({t, la * 0.5f, lb * 0.5f});
        const glm::vec2 from = p + u * t, to = p + v * t;
        if (m_Open.empty())
            MoveTo(from);
        else
            LineTo(from);
        // The corner is a quadratic curve pulled towards `p`, close to a circular arc but not
        // exactly one.
        QuadTo(p, to);
    }
    return Close();
}

Path& Path::AddRoundPolygon(std::initializer_list<glm::vec2> points, float radius)
{
    return AddRoundPolygon(std::span<const glm::vec2>(points.begin(), points.size()), radius);
}

// Alternates outer and inner vertices, starting with an outer one at -kPi / 2, which is up on
// screen. A count of 5 gives 10 vertices, 36 degrees apart.
Path& Path::AddStar(glm::vec2 center, float outer, float inner, int count, float rotation)
{
    std::vector<glm::vec2> pts;
    for (int i = 0; i < count * 2; ++i) {
        const float a = -kPi / 2 + rotation + kPi * float(i) / float(count);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return AddPolygon(pts);
}

// Runs along the outer arc and back along the inner one, so the ends join by straight lines.
// Without the flush, pending points would become part of the band.
Path& Path::AddArcBand(glm::vec2 center, float inner, float outer, float a0, float a1)
{
    FlushOpen();
    ArcTo(center, outer, a0, a1);
    ArcTo(center, inner, a1, a0);
    return Close();
}

// Skips both the transform and the winding correction, so a contour wound the other way can still
// cut a hole.
Path& Path::AddRaw(Contour contour)
{
    FlushOpen();
    if (contour.points.size() >= 2)
        m_Contours.push_back(std::move(contour));
    return *this;
}

// Copies the finished contours as they stand; this path's transform is not applied to them.
Path& Path::Add(const Path& other)
{
    FlushOpen();
    m_Contours.insert(m_Contours.end(), other.m_Contours.begin(), other.m_Contours.end());
    return *this;
}

// The result starts with an identity transform, so later additions to it are not moved by `t`.
Path Path::Transformed(const Affine& t) const
{
    Path out;
    for (const Contour& c : m_Contours) {
        Contour moved{{}, c.closed};
        moved.points.reserve(c.points.size());
        for (glm::vec2 p : c.points)
            moved.points.push_back(t.Apply(p));
        // A mirror turns the winding over; keep shapes winding the same way.
        if (c.closed && (t.a * t.d - t.b * t.c) < 0)
            std::reverse(moved.points.begin(), moved.points.end());
        out.m_Contours.push_back(std::move(moved));
    }
    return out;
}

Rect Path::Bounds() const
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inside-out limits let the first point set all four sides. If there was none, they stay
    // inside out and an empty Rect is returned.
    Rect r{inf, inf, -inf, -inf};
    for (const Contour& c : m_Contours) {
        for (glm::vec2 p : c.points) {
            r.x0 = std::min(r.x0, p.x);
            r.y0 = std::min(r.y0, p.y);
            r.x1 = std::max(r.x1, p.x);
            r.y1 = std::max(r.y1, p.y);
        }
    }
    return r.x0 > r.x1 ? Rect{} : r;
}

// Builds the stroke from overlapping pieces: one rectangle per segment, plus circles at joins and
// round ends. AddPolygon and AddCircle wind them alike, so overlaps unite under non-zero winding
// instead of cancelling.
Path StrokePath(const Path& path, float width, LineCap cap)
{
    const float hw = width * 0.5f;
    Path out;
    if (hw <= 0)
        return out;
    for (const Contour& c : path.Contours()) {
        const auto& p = c.points;
        const size_t n = p.size();
        // A closed contour has one more segment, from its last point back to the first.
        const size_t segments = c.closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const glm::vec2 a = p[i], b = p[(i + 1) % n];
            const float len = glm::length(b - a);
            if (len < 1e-6f)
                continue;
            const glm::vec2 nrm = Perp((b - a) / len) * hw;
            out.AddPolygon({a + nrm, b + nrm, b - nrm, a - nrm});
        }
        // Round joins wherever the direction turns enough to open a visible notch.
        for (size_t i = 0; i < n; ++i) {
            const bool end = !c.closed && (i == 0 || i == n - 1);
            if (end) {
                if (cap == LineCap::Round)
                    out.AddCircle(p[i], hw);
                // Butt caps add nothing, so the line stops exactly at its end point.
                continue;
            }
            const glm::vec2 d0 = p[i] - p[(i + n - 1) % n], d1 = p[(i + 1) % n] - p[i];
            const float l0 = glm::length(d0), l1 = glm::length(d1);
            if (l0 < 1e-6f || l1 < 1e-6f)
                continue;
            const float turn = std::acos(std::clamp(glm::dot(d0 / l0, d1 / l1), -1.0f, 1.0f));
            // `turn * hw` is the length of the outer arc the two rectangles leave open, in pixels.
            // With `hw` = 1, turns above 0.03 radians get a circle; with `hw` = 10, those above
            // 0.003.
            if (turn * hw > 0.03f)
                out.AddCircle(p[i], hw);
        }
    }
    return out;
}

}  // namespace mg::art
