/*
 * Turns shape descriptions into triangles that gather in one shared mesh. Flat shapes reduce to
 * Polygon, which applies the transform and gives each face its own vertices; Cylinder and Dome
 * transform their centres and radii first, then emit rings of vertices in model space. Transform,
 * surface and shade are read at the moment a shape is added, so they must be set before it.
 * Triangles go in with no care for winding, and Take settles that at the end from the vertex
 * normals. CastRay and ToPartSpace work on finished mesh data and need no kit.
 */
#include "tools/contentgen/gen/MeshKit.h"

#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace mg::content {
namespace {

// Sums over all edges, so collinear points do no harm where a cross product of two edges might
// vanish. The length is twice the area: the unit square (0,0), (1,0), (1,1), (0,1) in x, y gives
// (0, 0, 2).
glm::vec3 Newell(const std::vector<glm::vec3>& p)
{
    glm::vec3 n(0.0f);
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec3& a = p[i];
        const glm::vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Positive for a counter-clockwise outline, negative for a clockwise one; Prism reads the sign to
// fix the order.
float SignedArea(const std::vector<glm::vec2>& p)
{
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Cuts every corner of a convex outline by up to `b` along both edges.
std::vector<glm::vec2> Chamfer(const std::vector<glm::vec2>& p, float b)
{
    if (b <= 0)
        return p;
    std::vector<glm::vec2> out;
    out.reserve(p.size() * 2);
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& prev = p[(i + n - 1) % n];
        const glm::vec2& cur = p[i];
        const glm::vec2& next = p[(i + 1) % n];
        const float lp = glm::length(prev - cur), ln = glm::length(next - cur);
        // Two cuts share each edge, so 0.4 of its length per end leaves at least a fifth: an edge
        // of 1 with b = 0.5 loses 0.4 at both ends and keeps 0.2.
        const float d = std::min({b, lp * 0.4f, ln * 0.4f});
        // Keeps the corner as a single point. This also catches repeated points, whose zero edge
        // length would otherwise be divided by below.
        if (d < 1e-4f) {
            out.push_back(cur);
            continue;
        }
        out.push_back(cur + (prev - cur) / lp * d);
        out.push_back(cur + (next - cur) / ln * d);
    }
    return out;
}

// Moves every edge of a counter-clockwise convex outline inward by d.
std::vector<glm::vec2> Inset(const std::vector<glm::vec2>& p, float d)
{
    const size_t n = p.size();
    std::vector<glm::vec2> out(n);
    auto inward = [&](size_t i) {
        const glm::vec2 e = glm::normalize(p[(i + 1) % n] - p[i]);
        return glm::vec2(-e.y, e.x);  // left of the edge: inside for counter-clockwise
    };
    for (size_t i = 0; i < n; ++i) {
        const size_t prev = (i + n - 1) % n;
        const glm::vec2 n0 = inward(prev), n1 = inward(i);
        const glm::vec2 bis = n0 + n1;
        const float c = glm::dot(glm::normalize(bis), n1);
        // c is the cosine between the bisector and the edge normal, so a step of d / c moves both
        // edges by exactly d. At a square corner c is 0.707 and d = 0.1 moves the point 0.141. The
        // floor of 0.2 limits the step to 5 d at needle-sharp corners. Point i of the result
        // belongs to point i of the input, which Prism relies on.
        out[i] = p[i] + glm::normalize(bis) * (d / std::max(c, 0.2f));
    }
    return out;
}

glm::vec3 AnyPerpendicular(const glm::vec3& w)
{
    // The cross product fades as the two axes line up, so a w close to vertical is paired with x
    // instead of y.
    const glm::vec3 t = std::abs(w.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(t, w));
}

}  // namespace

glm::vec3 MeshKit::Apply(const glm::vec3& p) const { return glm::vec3(m_Transform * glm::vec4(p, 1.0f)); }

glm::vec3 MeshKit::ApplyDir(const glm::vec3& n) const
{
    // The inverse transpose keeps normals square to their faces under uneven scale: with x
    // doubled, (1, 1, 0) becomes (0.5, 1, 0) before normalising. The transform must be invertible.
    const glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(m_Transform)));
    const glm::vec3 r = m * n;
    const float len = glm::length(r);
    return len > 1e-8f ? r / len : glm::vec3(0, 1, 0);
}

glm::vec2 MeshKit::SurfaceUv(const glm::vec3& pos, const glm::vec3& n) const
{
    switch (m_Surface.kind) {
    case SurfaceKind::Accent: return LiveryUv::kAccent;
    case SurfaceKind::Trim: return LiveryUv::kTrim;
    case SurfaceKind::Plain: return LiveryUv::kWhite;
    case SurfaceKind::Camo: break;
    }
    // The largest component picks the plane to project on, with ties going to y, then x. The sign
    // is dropped, so opposite faces share one projection.
    const glm::vec3 a = glm::abs(n);
    glm::vec2 q;
    if (a.y >= a.x && a.y >= a.z)
        q = {pos.x, pos.z - 1.5f};
    else if (a.x >= a.z)
        q = {pos.z - 1.5f, -pos.y};
    else
        q = {pos.x, -pos.y};
    // 0.75 / 15 gives 0.05 of texture per metre, centred on 0.375: q.x = 2 lands at 0.475. Past
    // about 7.44 m from the centre the clamp repeats the border colour, and its 0.003 margin keeps
    // filtering away from the swatches beside the camouflage.
    const float s = LiveryUv::kCamoEnd / LiveryUv::kMetresPerCamo;
    const float lo = 0.003f, hi = LiveryUv::kCamoEnd - 0.003f;
    return {std::clamp(q.x * s + LiveryUv::kCamoEnd * 0.5f, lo, hi),
            std::clamp(q.y * s + LiveryUv::kCamoEnd * 0.5f, lo, hi)};
}

glm::vec4 MeshKit::SurfaceColor(const glm::vec3& pos, const glm::vec3& n) const
{
    const glm::vec3 shade = m_Shade ? m_Shade(pos, n) : glm::vec3(1.0f);
    return glm::vec4(m_Surface.color * shade, 1.0f);
}

uint32_t MeshKit::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                            const glm::vec4& color)
{
    // The four arrays must grow together, since one index addresses them all.
    m_Mesh.positions.push_back(position);
    m_Mesh.normals.push_back(normal);
    m_Mesh.uvs.push_back(uv);
    m_Mesh.colors.push_back(color);
    return static_cast<uint32_t>(m_Mesh.positions.size() - 1);
}

void MeshKit::AddTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    m_Mesh.indices.insert(m_Mesh.indices.end(), {a, b, c});
}

uint32_t MeshKit::Emit(const glm::vec3& pos, const glm::vec3& normal, const glm::vec3& uvNormal)
{
    return AddVertex(pos, normal, SurfaceUv(pos, uvNormal), SurfaceColor(pos, normal));
}

void MeshKit::Polygon(const std::vector<glm::vec3>& points, const glm::vec3& outward)
{
    if (points.size() < 3)
        return;
    std::vector<glm::vec3> p;
    p.reserve(points.size());
    for (const glm::vec3& v : points)
        p.push_back(Apply(v));
    glm::vec3 n = Newell(p);
    const float len = glm::length(n);
    // Polygons that collapse to a line or point add nothing. Loft depends on this when a section
    // shrinks to a point.
    if (len < 1e-9f)
        return;
    n /= len;
    // Only the normal is flipped here; the points keep their order and Take rewinds the triangles
    // to match.
    if (glm::dot(n, ApplyDir(outward)) < 0)
        n = -n;
    const uint32_t first = Emit(p[0], n, n);
    uint32_t prev = Emit(p[1], n, n);
    // A fan from the first point, which covers the outline correctly only if it is convex: n
    // points make n - 2 triangles.
    for (size_t i = 2; i < p.size(); ++i) {
        const uint32_t cur = Emit(p[i], n, n);
        AddTriangle(first, prev, cur);
        prev = cur;
    }
}

void MeshKit::Box(const glm::vec3& c, const glm::vec3& size, float bevel)
{
    const glm::vec3 h = size * 0.5f;
    // Small parts are not worth the extra faces: a chamfer there is below a pixel in play.
    if (std::min({size.x, size.y, size.z}) < 0.2f || bevel < 0.012f)
        bevel = 0.0f;
    // Profile points are (z, y), not (y, z), as Prism expects. One thin side drops the bevel for
    // the whole box, so a 2 x 0.1 x 1 plate gets six plain faces.
    Prism({{c.z - h.z, c.y - h.y}, {c.z + h.z, c.y - h.y}, {c.z + h.z, c.y + h.y}, {c.z - h.z, c.y + h.y}}, c.x - h.x,
          c.x + h.x, bevel);
}

void MeshKit::Prism(const std::vector<glm::vec2>& profileZY, float x0, float x1, float bevel)
{
    if (profileZY.size() < 3)
        return;
    if (x1 < x0)
        std::swap(x0, x1);
    std::vector<glm::vec2> prof = profileZY;
    // Inset takes the left of each edge as inside, which holds only for counter-clockwise order.
    if (SignedArea(prof) < 0)
        std::reverse(prof.begin(), prof.end());
    // Leaves at least 0.4 of the width between the two bevels: a width of 1 with a bevel of 0.5
    // uses 0.3 per side.
    bevel = std::min(bevel, (x1 - x0) * 0.3f);
    const std::vector<glm::vec2> c = Chamfer(prof, bevel);
    const std::vector<glm::vec2> in = bevel > 0 ? Inset(c, bevel) : c;
    glm::vec2 centre(0.0f);
    for (const glm::vec2& q : c)
        centre += q;
    centre /= float(c.size());
    auto P = [](float x, const glm::vec2& zy) { return glm::vec3(x, zy.y, zy.x); };
    const size_t n = c.size();
    const float xa = x0 + bevel, xb = x1 - bevel;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& u = c[i];
        const glm::vec2& v = c[(i + 1) % n];
        // For a convex outline, the line from its centre to an edge's midpoint always points out
        // through that edge. The pair is (z, y), hence the swap in the next line.
        const glm::vec2 mid = (u + v) * 0.5f - centre;
        const glm::vec3 out(0, mid.y, mid.x);
        Quad(P(xa, u), P(xb, u), P(xb, v), P(xa, v), out);
        if (bevel > 0) {
            // Joins the smaller cap outline at x0 to the full outline at xa. The outward hint
            // leans half to the side and half to the cap, so Polygon picks the outer face.
            Quad(P(x0, in[i]), P(xa, u), P(xa, v), P(x0, in[(i + 1) % n]), glm::normalize(out) + glm::vec3(-1, 0, 0));
            Quad(P(x1, in[i]), P(xb, u), P(xb, v), P(x1, in[(i + 1) % n]), glm::normalize(out) + glm::vec3(1, 0, 0));
        }
    }
    std::vector<glm::vec3> capA, capB;
    for (const glm::vec2& q : in) {
        capA.push_back(P(x0, q));
        capB.push_back(P(x1, q));
    }
    Polygon(capA, {-1, 0, 0});
    Polygon(capB, {1, 0, 0});
}

void MeshKit::Loft(const std::vector<LoftSection>& sections, bool capBottom, bool capTop)
{
    if (sections.size() < 2)
        return;
    const size_t n = sections.front().outline.size();
    // Corner i of one section connects to corner i of the next, so unequal counts cannot be joined
    // and the whole loft is left out.
    for (const LoftSection& s : sections)
        if (s.outline.size() != n || n < 3)
            return;
    glm::vec3 centre(0.0f);
    for (const LoftSection& s : sections)
        for (const glm::vec2& q : s.outline)
            centre += glm::vec3(q.x, s.y, q.y);
    centre /= float(sections.size() * n);
    for (size_t k = 0; k + 1 < sections.size(); ++k) {
        const LoftSection& lo = sections[k];
        const LoftSection& hi = sections[k + 1];
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const glm::vec3 a(lo.outline[i].x, lo.y, lo.outline[i].y), b(lo.outline[j].x, lo.y, lo.outline[j].y);
            const glm::vec3 c(hi.outline[j].x, hi.y, hi.outline[j].y), d(hi.outline[i].x, hi.y, hi.outline[i].y);
            const glm::vec3 mid = (a + b + c + d) * 0.25f;
            // Using mid.y cancels the height, so the hint points straight away from the vertical
            // axis through the centre. A face lying on that axis falls back to the full offset,
            // which still tells up from down.
            glm::vec3 out = mid - glm::vec3(centre.x, mid.y, centre.z);
            if (glm::length(out) < 1e-5f)
                out = mid - centre;
            // Sections that shrink a lot give warped quads: two flat triangles shade them truly.
            Polygon({a, b, c}, out);
            // If the upper section is a single point, c equals d and this triangle has no area, so
            // Polygon drops it.
            Polygon({a, c, d}, out);
        }
    }
    auto cap = [&](const LoftSection& s, float dir) {
        std::vector<glm::vec3> p;
        for (const glm::vec2& q : s.outline)
            p.emplace_back(q.x, s.y, q.y);
        Polygon(p, {0, dir, 0});
    };
    if (capBottom)
        cap(sections.front(), -1.0f);
    if (capTop)
        cap(sections.back(), 1.0f);
}

void MeshKit::Cylinder(const glm::vec3& a0, const glm::vec3& b0, float ra, float rb, int segments, bool capA, bool capB)
{
    segments = std::max(3, segments);
    const glm::vec3 a = Apply(a0), b = Apply(b0);
    const glm::vec3 axis = b - a;
    const float len = glm::length(axis);
    if (len < 1e-6f)
        return;
    const glm::vec3 w = axis / len;
    const glm::vec3 u = AnyPerpendicular(w), v = glm::cross(w, u);
    // The kit's transform may scale: measure radii through it.
    const float scale = glm::length(glm::vec3(m_Transform * glm::vec4(1, 0, 0, 0)));
    // The length of the transformed x axis stands for every direction, so the bar stays round and
    // matches its surroundings when the transform scales evenly: a scale of 2 turns a radius of
    // 0.5 into 1.
    ra *= scale;
    rb *= scale;
    std::vector<uint32_t> ringA, ringB;
    // The last vertex repeats the first, so 8 segments make 9 vertices per ring and the side loop
    // needs no wrap-around.
    for (int s = 0; s <= segments; ++s) {
        const float t = glm::two_pi<float>() * float(s) / float(segments);
        const glm::vec3 radial = u * std::cos(t) + v * std::sin(t);
        // Tilts the normal towards the narrower end. With ra = 1, rb = 0 and len = 1 it leans 45
        // degrees towards b; equal radii leave it purely radial.
        const glm::vec3 normal = glm::normalize(radial * len + w * (ra - rb));
        ringA.push_back(Emit(a + radial * ra, normal, normal));
        ringB.push_back(Emit(b + radial * rb, normal, normal));
    }
    for (int s = 0; s < segments; ++s) {
        AddTriangle(ringA[s], ringB[s], ringB[s + 1]);
        AddTriangle(ringA[s], ringB[s + 1], ringA[s + 1]);
    }
    auto cap = [&](const glm::vec3& c, float r, const glm::vec3& n) {
        // A cone's tip has no cap. Other caps get their own rim vertices, because the side's
        // normals would round off the edge.
        if (r <= 1e-5f)
            return;
        const uint32_t centre = Emit(c, n, n);
        uint32_t prev = 0;
        for (int s = 0; s <= segments; ++s) {
            const float t = glm::two_pi<float>() * float(s) / float(segments);
            const uint32_t cur = Emit(c + (u * std::cos(t) + v * std::sin(t)) * r, n, n);
            if (s > 0)
                AddTriangle(centre, prev, cur);
            prev = cur;
        }
    };
    if (capA)
        cap(a, ra, -w);
    if (capB)
        cap(b, rb, w);
}

void MeshKit::BevelCylinder(const glm::vec3& a, const glm::vec3& b, float radius, float bevel, int segments)
{
    const float len = glm::length(b - a);
    if (len < 1e-6f)
        return;
    const glm::vec3 w = (b - a) / len;
    // The middle keeps at least a tenth of the length and the end caps more than half the radius:
    // a bar 0.2 long with a bevel of 0.15 gets 0.09 per end.
    bevel = std::min({bevel, len * 0.45f, radius * 0.45f});
    // Points stay untransformed here, as Cylinder applies the transform itself. Only the two outer
    // ends are capped; the inner joints are never seen.
    Cylinder(a, a + w * bevel, radius - bevel, radius, segments, true, false);
    Cylinder(a + w * bevel, b - w * bevel, radius, radius, segments, false, false);
    Cylinder(b - w * bevel, b, radius, radius - bevel, segments, false, true);
}

void MeshKit::Dome(const glm::vec3& c0, float radius, float cut, int segments, int rings)
{
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    const glm::vec3 c = Apply(c0);
    const float scale = glm::length(glm::vec3(m_Transform * glm::vec4(1, 0, 0, 0)));
    const float r = radius * scale;
    const glm::vec3 up = ApplyDir({0, 1, 0});
    const glm::vec3 u = AnyPerpendicular(up), v = glm::cross(up, u);
    // Latitude where the cut meets the sphere: radius 1 with cut 0.5 starts at 30 degrees. The
    // clamp keeps some height between the first ring and the pole. The radius must not be zero.
    const float phi0 = std::asin(std::clamp(cut / radius, -0.99f, 0.99f));
    std::vector<std::vector<uint32_t>> grid;
    for (int k = 0; k <= rings; ++k) {
        const float phi = phi0 + (glm::half_pi<float>() - phi0) * float(k) / float(rings);
        std::vector<uint32_t> row;
        for (int s = 0; s <= segments; ++s) {
            const float t = glm::two_pi<float>() * float(s) / float(segments);
            // On a sphere the unit direction from the centre is also the normal, so n serves for
            // both.
            const glm::vec3 n = (u * std::cos(t) + v * std::sin(t)) * std::cos(phi) + up * std::sin(phi);
            row.push_back(Emit(c + n * r, n, n));
        }
        grid.push_back(std::move(row));
    }
    for (int k = 0; k < rings; ++k)
        for (int s = 0; s < segments; ++s) {
            AddTriangle(grid[k][s], grid[k + 1][s], grid[k + 1][s + 1]);
            AddTriangle(grid[k][s], grid[k + 1][s + 1], grid[k][s + 1]);
        }
    const uint32_t centre = Emit(c + up * (cut * scale), -up, -up);
    for (int s = 0; s < segments; ++s) {
        // The rim is emitted again with downward normals to keep the base edge hard. The positions
        // are copied because Emit grows the same array and may move it.
        const glm::vec3 p0 = m_Mesh.positions[grid[0][s]], p1 = m_Mesh.positions[grid[0][s + 1]];
        AddTriangle(centre, Emit(p1, -up, -up), Emit(p0, -up, -up));
    }
}

MeshData MeshKit::Take()
{
    // Must come after the last triangle, as the shapes above leave winding open. Transform,
    // surface and shade survive for the next mesh, but vertex indices start again from 0.
    OrientTrianglesToNormals(m_Mesh);
    MeshData out = std::move(m_Mesh);
    m_Mesh = MeshData();
    return out;
}

MeshData ToPartSpace(const MeshData& mesh, const glm::mat4& partWorld)
{
    MeshData out;
    // A part resting at x = 2 sees a model vertex at x = 5 as x = 3. The matrix must be
    // invertible.
    out.Append(mesh, glm::inverse(partWorld));
    return out;
}

std::optional<SurfaceHit> CastRay(const MeshData& mesh, const glm::vec3& from, const glm::vec3& direction)
{
    std::optional<SurfaceHit> best;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                        c = mesh.positions[mesh.indices[i + 2]];
        // Moller-Trumbore.
        const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        // Skips triangles edge-on to the ray or without area. The sign of det is not tested, so
        // back faces count as hits too.
        if (std::abs(det) < 1e-9f)
            continue;
        const glm::vec3 s = from - a;
        const float u = glm::dot(s, p) / det;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(direction, q) / det, t = glm::dot(e2, q) / det;
        // u and v locate the hit within the triangle, and t counts in lengths of `direction`,
        // which need not be a unit vector. Hits behind the start are refused, and on a tie the
        // earlier triangle stays.
        if (u < 0 || v < 0 || u + v > 1 || t < 0 || t >= nearest)
            continue;
        nearest = t;
        glm::vec3 n = glm::normalize(glm::cross(e1, e2));
        // The normal comes from the edges and is turned against the ray, so winding does not
        // matter and a mesh not yet through Take works as well.
        if (glm::dot(n, direction) > 0)
            n = -n;
        best = SurfaceHit{from + direction * t, n};
    }
    return best;
}

}  // namespace mg::content
