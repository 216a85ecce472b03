/*
 * Builds man-made obstacles as finished props: a mesh, a box collider and the radius and clearance
 * figures that go with them. Most builders take the same path: set the ground shading on a mesh
 * kit, seed a random stream from theme and variant, add boxes or cylinders piece by piece, then
 * pass the kit to Finish with hand-set collider sizes. The stream is drawn in sequence, so one
 * draw more or less changes the later pieces of that prop. The burnt tank is different: it is put
 * together from the meshes of an existing tank model.
 */
#include "tools/contentgen/gen/PropKit.h"

#include "tools/contentgen/gen/Paint2D.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content::props {

PropModel StoneWall(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.2f));
    // The multiplier differs for each prop here that draws random numbers, and the variant is
    // added to it. Changing either reshapes the wall for a given theme.
    Rng r(th.seed * 41u + uint32_t(variant));
    const float len = 8.0f + float(variant);
    for (int row = 0; row < 3; ++row) {
        float x = -len * 0.5f + (row % 2) * 0.25f;
        // The loop stops 0.3 short of the end but the last stone keeps its full width, so a row
        // can overrun by nearly 0.45 when a 0.75 stone starts just before the limit.
        while (x < len * 0.5f - 0.3f) {
            const float w = r.Range(0.45f, 0.75f);
            kit.SetSurface(Surface::Plain(th.propStone * r.Range(0.82f, 1.12f)));
            // Stones are 0.04 narrower than their step, which leaves the joints, and rows thin
            // from 0.75 to 0.51 deep going up. The top row ends at 0.98 + 0.19 = 1.17, just under
            // the 1.2 collider.
            kit.Box({x + w * 0.5f, 0.22f + float(row) * 0.38f, r.Range(-0.05f, 0.05f)},
                    {w - 0.04f, 0.38f, 0.75f - 0.12f * float(row)}, 0.06f);
            x += w;
        }
    }
    return Finish(kit, {len, 1.2f, 0.8f}, 0.6f, len * 0.5f, 7.0f);
}

PropModel Sandbags(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.0f));
    Rng r(th.seed * 43u + uint32_t(variant));
    const float len = 5.0f + float(variant);
    const glm::vec3 sack(0.62f, 0.56f, 0.42f);
    for (int row = 0; row < 3; ++row) {
        // Odd rows shift by 0.35, half the 0.7 step, so each sack lies across a joint of the row
        // below. With len 5 the first row starts at -2.5 and holds seven sacks, the last beginning
        // at 1.7.
        for (float x = -len * 0.5f + (row % 2) * 0.35f; x < len * 0.5f - 0.3f; x += 0.7f) {
            kit.SetSurface(Surface::Plain(sack * r.Range(0.85f, 1.05f)));
            kit.Box({x + 0.35f, 0.16f + float(row) * 0.3f, 0}, {0.66f, 0.3f, 0.5f - 0.06f * float(row)}, 0.09f);
        }
    }
    return Finish(kit, {len, 0.95f, 0.6f}, 0.47f, len * 0.5f, 7.0f);
}

PropModel Barrier(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.0f));
    const int n = 3 + variant % 2;
    for (int i = 0; i < n; ++i) {
        // Centres the row on the origin: three segments stand at -2.05, 0 and 2.05, four at
        // -3.075, -1.025, 1.025 and 3.075. Each is 1.96 long, so a 0.09 gap shows between
        // neighbours.
        const float x = (float(i) - float(n - 1) * 0.5f) * 2.05f;
        kit.SetSurface(Surface::Plain(glm::vec3(0.66f, 0.65f, 0.62f) * (0.9f + 0.05f * float(i % 3))));
        kit.SetTransform(Pose({x, 0, 0}, 0, 0, 0));
        kit.Prism({{-0.4f, 0.0f},
                   {0.4f, 0.0f},
                   {0.4f, 0.15f},
                   {0.14f, 0.35f},
                   {0.12f, 0.95f},
                   {-0.12f, 0.95f},
                   {-0.14f, 0.35f},
                   {-0.4f, 0.15f}},
                  -0.98f, 0.98f, 0.02f);
    }
    // Back to the identity, or the snow strip would be placed relative to the last segment instead
    // of the middle of the row.
    kit.SetTransform(glm::mat4(1.0f));
    if (th.snowOnProps) {
        kit.SetSurface(Surface::Plain(th.snowCap));
        kit.Box({0, 0.98f, 0}, {float(n) * 2.0f, 0.06f, 0.26f}, 0.02f);
    }
    return Finish(kit, {float(n) * 2.05f, 1.0f, 0.8f}, 0.5f, float(n), 7.0f);
}

PropModel BrickWall(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(3.0f));
    Rng r(th.seed * 47u + uint32_t(variant));
    const float len = 7.0f;
    const int pieces = 7;
    for (int i = 0; i < pieces; ++i) {
        const float x = -len * 0.5f + len * (float(i) + 0.5f) / float(pieces);
        // Pieces 2 and 5 are the breaches. Either branch takes exactly one draw, so moving a
        // breach does not shift the random numbers of the later pieces.
        const float h = (i == 2 || i == 5) ? r.Range(0.6f, 1.2f) : r.Range(1.8f, 3.4f);
        kit.SetSurface(Surface::Plain(th.propWall * r.Range(0.85f, 1.08f)));
        kit.Box({x, h * 0.5f, 0}, {len / float(pieces) + 0.01f, h, 0.4f}, 0.02f);
        // Courses of brick: thin darker bands.
        kit.SetSurface(Surface::Plain(th.propWall * 0.7f));
        // Bands are 0.42 deep against the wall's 0.4, so they stand 0.01 proud of each face and do
        // not flicker against it. A piece 2.0 high gets bands at 0.4, 0.95 and 1.5.
        for (float y = 0.4f; y < h - 0.1f; y += 0.55f)
            kit.Box({x, y, 0}, {len / float(pieces) + 0.012f, 0.04f, 0.42f}, 0.0f);
    }
    kit.SetSurface(Surface::Plain(th.propWall * 0.8f));
    for (int i = 0; i < 5; ++i)
        kit.Box({r.Range(-3.0f, 3.0f), 0.12f, r.Range(0.4f, 1.0f)}, {r.Range(0.3f, 0.6f), 0.24f, 0.25f}, 0.03f);
    // One box covers the whole length at a height of 2.4, so the low breaches block just like the
    // tall pieces. The loose bricks in front lie outside it.
    return Finish(kit, {len, 2.4f, 0.6f}, 1.2f, len * 0.5f, 8.0f);
}

PropModel LogWall(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.2f));
    Rng r(th.seed * 53u + uint32_t(variant));
    const float len = 6.0f;
    for (int row = 0; row < 3; ++row) {
        // Rows rise by 0.36, less than the 0.4 thickness of a log's wide end, so the logs bed into
        // each other without a visible slit.
        const float y = 0.2f + float(row) * 0.36f;
        kit.SetSurface(Surface::Plain(th.propWood * r.Range(0.85f, 1.1f)));
        kit.Cylinder({-len * 0.5f + r.Range(-0.2f, 0.2f), y, float(row % 2) * 0.04f},
                     {len * 0.5f + r.Range(-0.2f, 0.2f), y, float(row % 2) * 0.04f}, 0.2f, 0.18f, 8);
    }
    for (float x : {-len * 0.4f, len * 0.4f}) {
        kit.SetSurface(Surface::Plain(th.propWood * 0.7f));
        // Posts pair up on both sides of the logs. Their inner faces are at 0.16, inside the 0.2
        // log radius, so they grip the stack rather than stand clear of it.
        kit.Box({x, 0.6f, 0.25f}, {0.18f, 1.2f, 0.18f}, 0.02f);
        kit.Box({x, 0.6f, -0.25f}, {0.18f, 1.2f, 0.18f}, 0.02f);
    }
    return Finish(kit, {len, 1.2f, 0.6f}, 0.6f, len * 0.5f, 7.0f);
}

PropModel TankTrap(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.5f));
    const glm::vec3 steel = glm::vec3(0.3f, 0.27f, 0.24f) * (0.9f + 0.1f * float(variant));
    kit.SetSurface(Surface::Plain(steel));
    const float yaw = float(variant) * 20.0f;
    for (int i = 0; i < 3; ++i) {
        // The three beams cross at one point 0.7 above the ground, turned 60 degrees apart. The
        // last is tipped about the other axis, and the variant only turns and tints the whole.
        kit.SetTransform(Pose({0, 0.7f, 0}, yaw + float(i) * 60.0f, i == 2 ? 0.0f : 45.0f, i == 2 ? 45.0f : 0.0f));
        kit.Box({0, 0, 0}, {0.22f, 1.9f, 0.22f}, 0.02f);
    }
    kit.SetTransform(glm::mat4(1.0f));
    if (th.snowOnProps) {
        kit.SetSurface(Surface::Plain(th.snowCap));
        kit.Dome({0, 0, 0}, 0.9f, 0.5f, 10, 2);
    }
    return Finish(kit, {1.6f, 1.4f, 1.6f}, 0.7f, 1.2f, 6.0f);
}

PropModel Crates(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(2.0f));
    Rng r(th.seed * 61u + uint32_t(variant));
    const glm::vec3 wood = glm::vec3(0.55f, 0.42f, 0.26f);
    const int n = 3 + variant;
    for (int i = 0; i < n; ++i) {
        const float s = r.Range(0.8f, 1.2f);
        // Only the last crate goes on top, and only when there are more than three: variant 0 is a
        // plain row, variant 1 puts its fourth crate up. The 1.2 base is the largest crate size,
        // so the upper one never cuts into those below.
        const bool top = i >= n - 1 && n > 3;
        const glm::vec3 c(top ? 0.2f : (float(i) - 1.0f) * 1.3f, top ? 1.2f + s * 0.5f : s * 0.5f,
                          r.Range(-0.3f, 0.3f));
        kit.SetSurface(Surface::Plain(wood * r.Range(0.8f, 1.1f)));
        kit.SetTransform(Pose(c, r.Range(-12.0f, 12.0f)));
        kit.Box({0, 0, 0}, glm::vec3(s), 0.05f);
        kit.SetSurface(Surface::Plain(wood * 0.6f));
        kit.Box({0, 0, 0}, {s + 0.02f, 0.1f, s + 0.02f}, 0.0f);
        kit.Box({0, 0, 0}, {0.1f, s + 0.02f, s + 0.02f}, 0.0f);
    }
    kit.SetTransform(glm::mat4(1.0f));
    return Finish(kit, {4.0f, 1.6f, 1.6f}, 0.8f, 2.2f, 6.5f);
}

PropModel Barrels(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.5f));
    Rng r(th.seed * 67u + uint32_t(variant));
    const glm::vec3 paints[3] = {{0.42f, 0.45f, 0.26f}, {0.55f, 0.18f, 0.12f}, {0.3f, 0.34f, 0.38f}};
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 p(r.Range(-1.0f, 1.0f), 0, r.Range(-1.0f, 1.0f));
        // The variant rotates the paint order: variant 0 starts with the first colour, variant 1
        // with the second.
        kit.SetSurface(Surface::Plain(paints[(i + variant) % 3] * r.Range(0.8f, 1.1f)));
        kit.Cylinder(p, p + glm::vec3(0, 1.2f, 0), 0.38f, 0.38f, 12, false, true);
        kit.SetSurface(Surface::Plain(glm::vec3(0.22f)));
        for (float y : {0.3f, 0.9f})
            kit.Cylinder(p + glm::vec3(0, y - 0.03f, 0), p + glm::vec3(0, y + 0.03f, 0), 0.4f, 0.4f, 12, false, false);
    }
    return Finish(kit, {2.6f, 1.2f, 2.6f}, 0.6f, 1.6f, 6.0f);
}

PropModel Wreck(int variant, const TankModel* source)
{
    // These figures stand when there is no source tank: the caller still gets a collider and
    // spacing. With a source, the collider and radius are replaced below, but the clearance of 8
    // stays.
    PropModel m;
    m.collider = {{0, 1.0f, 0}, {3.4f, 2.0f, 7.0f}};
    m.radius = 4.5f;
    m.clearance = 8.0f;
    if (!source)
        return m;
    // The hull, wheels and a dislodged turret, all under the burnt wreck texture.
    const TankMeshes& t = source->meshes;
    const TankGeometry& g = source->geometry;
    MeshData mesh;
    mesh.Append(t.hull);
    mesh.Append(t.runningGear);
    // Works on a copy, as the source model is const. All belt vertices get one texture point and
    // one dark colour, so the belt shows no livery pattern.
    MeshData belt = t.tracks;
    for (glm::vec2& uv : belt.uvs)
        uv = LiveryUv::kWhite;
    for (glm::vec4& c : belt.colors)
        c = glm::vec4(0.12f, 0.1f, 0.09f, 1.0f);
    mesh.Append(belt);
    const float skew = 25.0f + float(variant) * 40.0f;
    const glm::mat4 turret =
        Pose(g.turretPosition + glm::vec3(0.3f * float(variant - 1), 0.05f, -0.2f), skew, -4.0f, 6.0f);
    mesh.Append(t.turret, turret);
    // The gun is placed through the turret's matrix, so it follows the turret's shift and skew.
    // Its 14 degree tilt is applied first, about its own pivot.
    mesh.Append(t.gun, turret * GunRestMatrix(g.gunPivot) * Pose({0, 0, 0}, 0, 14.0f));
    m.mesh = std::move(mesh);
    m.collider = {g.hullCollider.center, g.hullCollider.size * glm::vec3(0.95f, 1.0f, 0.95f)};
    m.radius = g.length * 0.55f;
    return m;
}

}  // namespace mg::content::props
