#pragma once
// Outlines made of flattened contours. Curves become short lines as they are added, after the
// path's transform, so a scaled shape stays smooth. Shapes built here always wind the same way,
// so shapes added to one path unite; cut holes with Mask subtraction instead.
#include <glm/vec2.hpp>

#include <initializer_list>
#include <span>
#include <vector>

namespace mg::art {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    glm::vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

inline Rect RectXYWH(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

// x' = a x + c y + e, y' = b x + d y + f
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(glm::vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Scale(float s) { return Scale(s, s); }
    static Affine Rotate(float radians);
    // Rotation about a point.
    static Affine RotateAbout(glm::vec2 center, float radians);
    // This transform applied after `inner`.
    Affine operator*(const Affine& inner) const;
    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The mean length scale, for choosing how finely to flatten curves.
    float ScaleFactor() const;
};

struct Contour {
    std::vector<glm::vec2> points;
    bool closed = true;
};

enum class LineCap { Butt, Round };

class Path {
public:
    Path() = default;
    explicit Path(const Affine& transform) : m_Transform(transform) {}

    Path& SetTransform(const Affine& transform);
    const Affine& Transform() const { return m_Transform; }

    // Free-form contours, in the path's own coordinates.
    Path& MoveTo(glm::vec2 p);
    Path& LineTo(glm::vec2 p);
    Path& QuadTo(glm::vec2 control, glm::vec2 p);
    Path& CubicTo(glm::vec2 c1, glm::vec2 c2, glm::vec2 p);
    // Lines along a circular arc from angle a0 to a1 (radians, clockwise on screen as they grow).
    Path& ArcTo(glm::vec2 center, float radius, float a0, float a1);
    // Ends the contour as a closed outline, wound like the built-in shapes.
    Path& Close();
    // Ends the contour as an open line (for strokes).
    Path& End();

    Path& AddRect(const Rect& r);
    Path& AddRoundRect(const Rect& r, float radius);
    Path& AddRoundRect(const Rect& r, float topLeft, float topRight, float bottomRight, float bottomLeft);
    Path& AddCircle(glm::vec2 center, float radius);
    Path& AddEllipse(glm::vec2 center, float rx, float ry);
    Path& AddPolygon(std::span<const glm::vec2> points);
    Path& AddPolygon(std::initializer_list<glm::vec2> points);
    // A polygon whose corners are rounded with the given radius (clamped to fit each corner).
    Path& AddRoundPolygon(std::span<const glm::vec2> points, float radius);
    Path& AddRoundPolygon(std::initializer_list<glm::vec2> points, float radius);
    // A star with `count` points; rotation 0 puts a point straight up.
    Path& AddStar(glm::vec2 center, float outer, float inner, int count, float rotation = 0);
    // A closed ring sector between two radii (a thick arc), angles as in ArcTo.
    Path& AddArcBand(glm::vec2 center, float inner, float outer, float a0, float a1);
    // Contours that are already in output coordinates, kept exactly as given (glyph outlines).
    Path& AddRaw(Contour contour);
    Path& Add(const Path& other);

    Path Transformed(const Affine& t) const;
    Rect Bounds() const;
    bool Empty() const { return m_Contours.empty(); }
    const std::vector<Contour>& Contours() const { return m_Contours; }

private:
    void FlushOpen();
    void AddClosed(std::vector<glm::vec2> points);
    int CurveSteps(float length) const;

    Affine m_Transform;
    std::vector<Contour> m_Contours;
    std::vector<glm::vec2> m_Open;  // output coordinates of the contour being built
};

// The area a line of `width` along every contour covers: closed contours as loops, open ones with caps.
Path StrokePath(const Path& path, float width, LineCap cap = LineCap::Round);

// Signed area of a contour (positive: clockwise on screen).
float SignedArea(std::span<const glm::vec2> points);

}  // namespace mg::art
