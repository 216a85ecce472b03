/*
 * Covers mesh files from bytes to scene. Encoding and decoding must keep a mesh's attributes,
 * damaged bytes must be refused with a usable reason, and renderers that name the same file must
 * end up sharing one mesh through the library. The last part needs resources, library and
 * component types in the current registry before the scene is built.
 */
#include "platform/engine/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace mg;

namespace {

MeshData Sample()
{
    MeshData m = MakeBox({1, 2, 3});
    // One colour per vertex, so the sample carries the optional colour attribute as well.
    m.colors.assign(m.positions.size(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    return m;
}

}  // namespace

TEST(MeshFileTest, RoundTripKeepsEveryAttribute)
{
    const MeshData in = Sample();
    std::string error;
    const auto out = DecodeMesh(EncodeMesh(in), error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->positions, in.positions);
    EXPECT_EQ(out->normals, in.normals);
    EXPECT_EQ(out->uvs, in.uvs);
    EXPECT_EQ(out->indices, in.indices);
    // Fatal, because the next check reads the first colour.
    ASSERT_EQ(out->colors.size(), in.colors.size());
    EXPECT_NEAR(out->colors[0].g, 0.4f, 1.0f / 255.0f);  // colours are stored as bytes
    // A mesh without the optional attributes stays without them.
    MeshData bare;
    // The smallest useful mesh: one triangle with positions and indices only. Absent attributes
    // must come back empty, not filled with defaults.
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.indices = {0, 1, 2};
    const auto back = DecodeMesh(EncodeMesh(bare), error);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->normals.empty() && back->uvs.empty() && back->colors.empty());
}

TEST(MeshFileTest, DamagedFilesAreRefusedWithAReason)
{
    const std::string good = EncodeMesh(Sample());
    std::string badIndex = good;
    const uint32_t huge = 100000;
    // The index data ends the file, so overwriting the last four bytes changes the final index to
    // 100000, far beyond the box's vertices. The size stays right, so only the range check can
    // catch it.
    std::memcpy(badIndex.data() + badIndex.size() - 4, &huge, 4);
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a mesh at all", "not a mesh file"},
        {good.substr(0, 12), "header cut short"},
        {good.substr(0, good.size() - 1), "data cut short"},
        {good + "x", "trailing bytes"},
        {badIndex, "out of range"},
    };
    // The reason is matched as a fragment, which leaves the rest of the message free to change.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeMesh(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MeshFileTest, RenderersLoadNamedMeshesOnceThroughTheLibrary)
{
    mgtest::TempDir dir;
    // The `Meshes` folder does not exist in the fresh temp folder, so saving has to create it. The
    // template and library below name the mesh without its extension.
    ASSERT_TRUE(SaveMeshFile(dir / "Meshes/Box.mesh", Sample()));
    Resources resources({dir.Path()});
    MeshLibrary library(resources);
    Registry registry;
    registry.Set(&resources);
    registry.Set(&library);
    // Makes this registry the current one for the rest of the test. The registry is given the
    // addresses of local objects, which are declared before this scope and so outlive it.
    ScopedRegistry scope(registry);
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });

    std::string parseError;
    const auto tmpl = ObjectTemplate::Parse(
        R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "meshFile": "Meshes/Box"}]},
                        {"name": "B", "components": [{"type": "MeshRenderer", "meshFile": "Meshes/Box"}]}]})",
        "test", parseError);
    ASSERT_TRUE(tmpl) << parseError;
    ComponentTypes types;
    // The template refers to its component by this text, so the type must be registered and placed
    // in the registry before `Build` runs. Parsing above does not need it.
    types.Register<MeshRenderer>("MeshRenderer");
    registry.Set(&types);
    Scene scene("S");
    tmpl->Build(scene, nullptr);
    const MeshRenderer* a = scene.Find("A")->GetComponent<MeshRenderer>();
    const MeshRenderer* b = scene.Find("B")->GetComponent<MeshRenderer>();
    ASSERT_NE(a->GetMesh(), nullptr);
    // Equal pointers, not just equal contents: the second renderer got the mesh already cached, as
    // the count of 1 confirms.
    EXPECT_EQ(a->GetMesh(), b->GetMesh());
    EXPECT_EQ(library.CachedCount(), 1u);
    // A missing mesh is null and reported once, however often it is asked for.
    EXPECT_EQ(library.Load("Meshes/Missing"), nullptr);
    EXPECT_EQ(library.Load("Meshes/Missing"), nullptr);
    // The sink has been listening since before the scene was built, so a total of one also means
    // that loading the box logged no error.
    EXPECT_EQ(errors.size(), 1u);
}
