/*
 * Checks the renderer's geometry by numbers alone: mesh faces and bounds, terrain heights, camera
 * conversions, frustum culling, ground tiling and the shadow box. A typical test builds its input
 * by hand, runs it through the library and compares the answer with one found another way, such as
 * a clip-space position or the centroid of a drawn triangle. The tests share no state.
 * ExpectFacesAgreeWithNormals is the common step that ties winding to normals for solids, merged
 * meshes and terrain.
 */
#include "platform/engine/MathUtil.h"
#include "platform/render/CameraView.h"
#include "platform/render/ForwardPass.h"
#include "platform/render/HeightField.h"
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

using namespace mg;

namespace {

// Every triangle faces the way its corners' normals point (the renderer culls the other side).
void ExpectFacesAgreeWithNormals(const MeshData& m, const char* what)
{
    // The lookups below use the indices unchecked, so inconsistent data has to stop here. A failed
    // ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(m.Valid()) << what;
    ASSERT_GT(m.TriangleCount(), 0u) << what;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f)
            continue;  // degenerate pole triangles
        // Swapping two corners flips the sign of face, so a positive dot product pins down the
        // winding. The summed normals need no normalising, since just the sign counts.
        EXPECT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0.0f) << what << " triangle " << i / 3;
    }
}

}  // namespace

TEST(MeshBuilder, SolidsFaceOutward)
{
    ExpectFacesAgreeWithNormals(MakeBox({2, 1, 3}), "box");
    ExpectFacesAgreeWithNormals(MakePlane(4, 4, 3, 2), "plane");
    ExpectFacesAgreeWithNormals(MakeSphere(1, 12, 8), "sphere");
    ExpectFacesAgreeWithNormals(MakeCylinder(0.5f, 2, 10), "cylinder");
    // Normals point away from the centre for closed solids.
    const MeshData box = MakeBox({2, 2, 2});
    for (size_t i = 0; i < box.positions.size(); ++i)
        EXPECT_GT(glm::dot(box.positions[i], box.normals[i]), 0.0f);
    EXPECT_EQ(MakePlane(1, 1).normals[0], glm::vec3(0, 1, 0));
}

TEST(MeshData, AppendKeepsFacesOutwardUnderMirroringAndFillsMissingAttributes)
{
    MeshData combined = MakeBox({1, 1, 1});
    combined.uvs.clear();  // one part without UVs, the other with
    // Scaling x by -1 turns the winding round, so Append has to reverse the corner order too. The
    // scale acts before the move: a corner at x = 0.5 lands at 2.5. The copy's vertices start at
    // 24, after four corners for each of six faces.
    combined.Append(MakeBox({1, 1, 1}), glm::scale(glm::translate(glm::mat4(1.0f), {3, 0, 0}), {-1, 1, 1}));
    ASSERT_TRUE(combined.Valid());
    EXPECT_EQ(combined.uvs.size(), combined.positions.size());
    ExpectFacesAgreeWithNormals(combined, "mirrored copy");
    // The mirrored copy's normals still point out of it.
    for (size_t i = 24; i < combined.positions.size(); ++i)
        EXPECT_GT(glm::dot(combined.positions[i] - glm::vec3(3, 0, 0), combined.normals[i]), 0.0f);
}

TEST(Mesh, InconsistentDataDrawsNothingAndBoundsFollowData)
{
    MeshData bad;
    bad.positions = {{0, 0, 0}, {1, 0, 0}};
    // Index 5 points past the two positions, and a mesh that kept it would read out of range.
    bad.indices = {0, 1, 5};
    const Mesh broken(bad);
    EXPECT_EQ(broken.Data().TriangleCount(), 0u);

    Mesh box(MakeBox({2, 4, 6}));
    EXPECT_EQ(box.GetBounds().Extents(), glm::vec3(1, 2, 3));
    const uint32_t v = box.Version();
    box.SetData(MakeBox({1, 1, 1}));
    EXPECT_NE(box.Version(), v);
    EXPECT_EQ(box.GetBounds().max, glm::vec3(0.5f));
}

TEST(HeightField, SampleMatchesTheDrawnTriangles)
{
    // Five columns and four rows, 2 apart from (-4, -3), span x from -4 to 4 and z from -3 to 3.
    // The base height 1 is added to the stored values.
    HeightField field(5, 4, 2.0f, {-4, 1, -3});
    // Uneven heights make cells that are not flat. The first has corners 0, 2, 3 and 0, so its
    // middle is 0 along one diagonal and 2.5 along the other; Sample() matches the mesh only if
    // both split the cell the same way.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            field.Set(c, r, float((c * 7 + r * 3) % 5));
    const MeshData mesh = field.BuildMesh();
    ExpectFacesAgreeWithNormals(mesh, "terrain");
    // The centroid of every drawn triangle lies on Sample().
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // A centroid lies well inside its triangle. On a shared edge both neighbours give the same
        // height, which would hide a wrong choice of triangle.
        const glm::vec3 c = (mesh.positions[mesh.indices[i]] + mesh.positions[mesh.indices[i + 1]] +
                             mesh.positions[mesh.indices[i + 2]]) /
                            3.0f;
        EXPECT_NEAR(field.Sample(c.x, c.z), c.y, 1e-4f) << "triangle " << i / 3;
    }
    EXPECT_FLOAT_EQ(field.Sample(-4, -3), 1 + field.At(0, 0));
    EXPECT_FLOAT_EQ(field.Sample(-100, -100), 1 + field.At(0, 0));  // outside: the edge goes on
    EXPECT_FLOAT_EQ(field.Sample(100, 100), 1 + field.At(4, 3));
    EXPECT_GT(field.NormalAt(0, 0).y, 0.0f);
}

TEST(CameraView, ProjectionsRoundTripAndMatchTheGlMatrices)
{
    // Centred and off-centre lenses, perspective and orthographic: the point conversions agree with
    // the matrices the renderer draws with.
    struct Case {
        // Measured in half frames: the picture's centre moves by half of it, so 0.4 puts the
        // look-at target at viewport x = 0.7.
        glm::vec2 shift;
        bool ortho;
    };
    const Case cases[] = {{{0, 0}, false}, {{0.4f, -0.25f}, false}, {{-0.3f, 0.6f}, true}};
    for (const Case& c : cases) {
        CameraView cam;
        cam.position = {3, 5, -10};
        cam.rotation = LookRotation(glm::vec3(0, 1, 0) - cam.position);
        cam.fieldOfView = 50;
        cam.lensShift = c.shift;
        cam.orthographic = c.ortho;
        const float aspect = 16.0f / 9.0f;
        const glm::mat4 vp = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
        const glm::vec3 points[] = {{0, 1, 0}, {2, 0, 3}, {-4, 2, 8}, {1, 7, -2}};
        for (const auto& p : points) {
            const glm::vec3 v = WorldToViewportPoint(cam, aspect, p);
            const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
            EXPECT_NEAR(v.x, clip.x / clip.w * 0.5f + 0.5f, 1e-4f) << c.shift.x;
            EXPECT_NEAR(v.y, clip.y / clip.w * 0.5f + 0.5f, 1e-4f) << c.shift.y;
            // Viewport z is the distance along the view direction in world units, not a
            // depth-buffer value. With it, v holds enough to get the world point back.
            EXPECT_NEAR(v.z, glm::dot(p - cam.position, cam.Forward()), 1e-4f);
            const glm::vec3 back = ViewportToWorldPoint(cam, aspect, v);
            EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
        }
        // The look-at target sits at the centre moved by half the shift; rays still start on the
        // near plane through the point asked for.
        const glm::vec3 centre = WorldToViewportPoint(cam, aspect, {0, 1, 0});
        EXPECT_NEAR(centre.x, 0.5f + 0.5f * c.shift.x, 1e-5f);
        EXPECT_NEAR(centre.y, 0.5f + 0.5f * c.shift.y, 1e-5f);
        const Ray ray = ViewportPointToRay(cam, aspect, {0.2f, 0.7f});
        const glm::vec3 hit = WorldToViewportPoint(cam, aspect, ray.origin + ray.direction * 9.0f);
        EXPECT_NEAR(hit.x, 0.2f, 1e-4f);
        EXPECT_NEAR(hit.y, 0.7f, 1e-4f);
    }
    // An untouched camera looks along +Z with +X to the right and +Y up; a negative z marks a
    // point behind it.
    CameraView straight;
    EXPECT_GT(WorldToViewportPoint(straight, 1, {1, 0, 5}).x, 0.5f);
    EXPECT_GT(WorldToViewportPoint(straight, 1, {0, 1, 5}).y, 0.5f);
    EXPECT_LT(WorldToViewportPoint(straight, 1, {0, 0, -5}).z, 0.0f);
}

TEST(CameraView, ScreenPointsRespectTheViewportRectangleAndOrthographic)
{
    CameraView cam;
    cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};  // right half of a 200 x 100 frame
    const glm::vec3 s = WorldToScreenPoint(cam, 200, 100, {0, 0, 10});
    EXPECT_NEAR(s.x, 150.0f, 1e-3f);
    EXPECT_NEAR(s.y, 50.0f, 1e-3f);
    const glm::vec3 w = ScreenToWorldPoint(cam, 200, 100, {150, 50, 10});
    EXPECT_NEAR(glm::length(w - glm::vec3(0, 0, 10)), 0.0f, 1e-4f);

    CameraView ortho;
    ortho.orthographic = true;
    // The size is half the visible height, so half the width is 360 * 1280 / 720 = 640 and the top
    // right corner is (640, 360).
    ortho.orthographicSize = 360;  // a 1280 x 720 interface camera, one unit per pixel
    const glm::vec3 corner = ViewportToWorldPoint(ortho, 1280.0f / 720.0f, {1, 1, 5});
    EXPECT_NEAR(corner.x, 640.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 360.0f, 1e-3f);
    EXPECT_NEAR(WorldToViewportPoint(ortho, 1280.0f / 720.0f, {-640, 0, 50}).x, 0.0f, 1e-5f);
    const Ray ray = ViewportPointToRay(cam, 1.0f, {0.5f, 0.5f});
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST(Frustum, RejectsSpheresOutside)
{
    CameraView cam;
    cam.farPlane = 100;
    const Frustum f = Frustum::FromMatrix(cam.ProjectionMatrix(1) * cam.ViewMatrix());
    EXPECT_TRUE(f.IntersectsSphere({0, 0, 10}, 1));
    EXPECT_FALSE(f.IntersectsSphere({0, 0, -10}, 1));   // behind
    EXPECT_FALSE(f.IntersectsSphere({0, 0, 150}, 1));   // past far
    EXPECT_FALSE(f.IntersectsSphere({50, 0, 10}, 1));   // far off to the side
    // The centre is behind the camera, but the radius carries the sphere to z = 0.5, so a plane
    // has to compare its distance with the radius and not with 0.
    EXPECT_TRUE(f.IntersectsSphere({0, 0, -0.5f}, 1));  // straddles the near plane
}

TEST(Mesh, GroundSizedMeshesAreTiledWithEveryTriangleOnce)
{
    HeightField field(121, 121, 2.0f, {-120, 0, -120});
    for (int r = 0; r < 121; ++r)
        for (int c = 0; c < 121; ++c)
            field.Set(c, r, 3.0f * std::sin(c * 0.2f) * std::cos(r * 0.13f));
    const MeshData data = field.BuildMesh();
    const Mesh terrain(data);
    ASSERT_GT(terrain.Tiles().size(), 4u);
    // The regrouped index list holds the same triangles, each tile's inside its own bounds.
    auto sorted = [](const std::vector<uint32_t>& indices) {
        // The triples are sorted while the corners inside each keep their order, so a lost or
        // doubled triangle shows up, and so does a flipped one.
        std::vector<std::array<uint32_t, 3>> t;
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            t.push_back({indices[i], indices[i + 1], indices[i + 2]});
        std::sort(t.begin(), t.end());
        return t;
    };
    EXPECT_EQ(sorted(terrain.Data().indices), sorted(data.indices));
    // Tiles have to follow one another from index 0 to the end; a gap or an overlap would skip or
    // repeat triangles when drawing tile by tile.
    uint32_t next = 0;
    for (const MeshTile& tile : terrain.Tiles()) {
        EXPECT_EQ(tile.firstIndex, next);
        next += tile.indexCount;
        // A triangle stays whole, so a tile's bounds may stick out by one cell on either side.
        EXPECT_LE(tile.bounds.max.x - tile.bounds.min.x, Mesh::kTileSize + 2 * field.CellSize());
        for (uint32_t i = tile.firstIndex; i < tile.firstIndex + tile.indexCount; ++i) {
            const glm::vec3& p = terrain.Data().positions[terrain.Data().indices[i]];
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, tile.bounds.min)) &&
                        glm::all(glm::lessThanEqual(p, tile.bounds.max)));
        }
    }
    EXPECT_EQ(next, terrain.Data().indices.size());

    EXPECT_TRUE(Mesh(MakeBox({3, 1, 5})).Tiles().empty()) << "a tank part is drawn whole";
    EXPECT_TRUE(Mesh(MakePlane(200, 200, 1, 1)).Tiles().empty()) << "two triangles are not worth tiling";
}

TEST(ShadowFit, TheLightBoxHoldsTheVisibleGroundAndOnlyWhatCanShowAShadow)
{
    Environment env;
    env.light.direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f));
    env.light.shadowDistance = 80;
    CameraView camera;
    camera.position = {10, 9, -30};
    camera.rotation = LookRotation(glm::vec3(0.3f, -0.35f, 1));
    camera.farPlane = 700;
    const float aspect = 16.0f / 9.0f;
    const glm::vec2 heights(-2, 6);
    glm::mat4 light;
    ASSERT_TRUE(ForwardPass::FitLight(env, camera, aspect, heights, 1024, light));
    // Ground the camera sees within the shadow distance, and casters above it toward the sun.
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    // Counts the points that pass the filter; without the minimum checked at the end, a camera
    // that sees nothing would pass.
    int seen = 0;
    for (float x = -150; x <= 150; x += 5)
        for (float z = -150; z <= 150; z += 5) {
            for (float y : {heights.x, heights.y}) {
                const glm::vec3 p(x, y, z);
                const glm::vec4 clip = viewProjection * glm::vec4(p, 1);
                const glm::vec3 ndc = glm::vec3(clip) / clip.w;
                // Points with w at or below 0 are behind the camera, yet could still divide into
                // the -1 to 1 range. The 0.95 keeps samples off the very edge of the shadow
                // distance.
                if (clip.w <= 0 || glm::any(glm::greaterThan(glm::abs(ndc), glm::vec3(1))) ||
                    glm::length(p - camera.position) > env.light.shadowDistance * 0.95f)
                    continue;
                ++seen;
                // Subtracting the light's direction moves toward the sun. Four units that way rise
                // about 3.6, so a caster over ground at 6 reaches 9.6 and must still be inside the
                // box.
                for (const glm::vec3& q : {p, p - env.light.direction * 4.0f}) {
                    const glm::vec4 l = light * glm::vec4(q, 1);
                    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(glm::vec3(l) / l.w), glm::vec3(1.0f))))
                        << q.x << " " << q.y << " " << q.z;
                }
            }
        }
    EXPECT_GT(seen, 50);

    // Fog that hides everything past 40 m, or a far plane at 40 m, halves the box.
    auto width = [](const glm::mat4& m) { return 2.0f / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0])); };
    Environment foggy = env;
    foggy.fog.mode = FogMode::Linear;
    foggy.fog.end = 40;
    glm::mat4 near;
    ASSERT_TRUE(ForwardPass::FitLight(foggy, camera, aspect, heights, 1024, near));
    EXPECT_LT(width(near), width(light) * 0.6f);
    CameraView shortSight = camera;
    shortSight.farPlane = 40;
    ASSERT_TRUE(ForwardPass::FitLight(env, shortSight, aspect, heights, 1024, near));
    EXPECT_LT(width(near), width(light) * 0.6f);

    // The depth bias keeps its size in the world however deep the box is.
    auto depthPerMetre = [](const glm::mat4& m) { return glm::length(glm::vec3(m[0][2], m[1][2], m[2][2])) * 0.5f; };
    ASSERT_TRUE(ForwardPass::FitLight(foggy, camera, aspect, heights, 1024, near));
    // The two boxes must differ in depth, or equal biases below would prove nothing.
    EXPECT_NE(depthPerMetre(near), depthPerMetre(light));
    EXPECT_NEAR(ForwardPass::DepthBias(env.light, camera, near) / depthPerMetre(near),
                ForwardPass::DepthBias(env.light, camera, light) / depthPerMetre(light), 1e-4f);

    // Looking up at the sky from below nothing, or above a scene out of reach: no shadows to draw.
    CameraView up = camera;
    up.rotation = LookRotation(glm::vec3(0, 1, 0.2f));
    EXPECT_FALSE(ForwardPass::FitLight(env, up, aspect, heights, 1024, near));
    // The ground's top at 6 is now 194 below: within the far plane of 700 but past the shadow
    // distance of 80.
    up.position.y = 200;
    up.rotation = LookRotation(glm::vec3(0, -1, 0.2f));
    EXPECT_FALSE(ForwardPass::FitLight(env, up, aspect, heights, 1024, near));
}
