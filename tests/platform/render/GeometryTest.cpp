#include "platform/engine/MathUtil.h"
#include "platform/render/CameraView.h"
#include "platform/render/HeightField.h"
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

using namespace mg;

namespace {

// Every triangle faces the way its corners' normals point (the renderer culls the other side).
void ExpectFacesAgreeWithNormals(const MeshData& m, const char* what)
{
    ASSERT_TRUE(m.Valid()) << what;
    ASSERT_GT(m.TriangleCount(), 0u) << what;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f)
            continue;  // degenerate pole triangles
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
    HeightField field(5, 4, 2.0f, {-4, 1, -3});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            field.Set(c, r, float((c * 7 + r * 3) % 5));
    const MeshData mesh = field.BuildMesh();
    ExpectFacesAgreeWithNormals(mesh, "terrain");
    // The centroid of every drawn triangle lies on Sample().
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 c =
            (mesh.positions[mesh.indices[i]] + mesh.positions[mesh.indices[i + 1]] + mesh.positions[mesh.indices[i + 2]]) /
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
    EXPECT_TRUE(f.IntersectsSphere({0, 0, -0.5f}, 1));  // straddles the near plane
}
