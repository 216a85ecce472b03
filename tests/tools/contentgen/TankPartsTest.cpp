// Nothing on a tank floats: every piece it is modelled from (a box, a barrel, a launcher) touches the
// rest of the tank, hull, running gear, turret and gun put together as the templates pose them.
#include "tests/tools/contentgen/ContentFixture.h"

#include "tools/contentgen/gen/TankContent.h"
#include "tools/contentgen/gen/TankModel.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <tuple>

using namespace mg;
using namespace mg::content;

namespace {

// Farther apart than this, two pieces do not touch (a seam you could see daylight through).
constexpr float kGap = 0.02f;

struct Piece {
    std::string part;
    Bounds box;
    std::unique_ptr<btConvexHullShape> hull;
};

struct UnionFind {
    std::vector<size_t> up;
    explicit UnionFind(size_t n) : up(n) { std::iota(up.begin(), up.end(), size_t(0)); }
    size_t Root(size_t i) { return up[i] == i ? i : up[i] = Root(up[i]); }
    void Join(size_t a, size_t b) { up[Root(a)] = Root(b); }
};

// The pieces a mesh was modelled from: triangles joined by a shared corner position make one piece.
void AddPieces(const std::string& part, const MeshData& mesh, const glm::mat4& toRoot, std::vector<Piece>& out)
{
    std::vector<glm::vec3> at(mesh.positions.size());
    std::map<std::tuple<long, long, long>, size_t> welded;
    std::vector<size_t> corner(at.size());
    for (size_t i = 0; i < at.size(); ++i) {
        at[i] = glm::vec3(toRoot * glm::vec4(mesh.positions[i], 1.0f));
        const glm::vec3 q = at[i] * 1e4f;
        const auto key = std::make_tuple(std::lround(q.x), std::lround(q.y), std::lround(q.z));
        corner[i] = welded.emplace(key, welded.size()).first->second;
    }
    UnionFind sets(welded.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        sets.Join(corner[mesh.indices[t]], corner[mesh.indices[t + 1]]);
        sets.Join(corner[mesh.indices[t]], corner[mesh.indices[t + 2]]);
    }
    std::map<size_t, size_t> pieceOf;
    for (size_t i = 0; i < at.size(); ++i) {
        const auto [it, added] = pieceOf.emplace(sets.Root(corner[i]), out.size());
        if (added) {
            out.push_back({part, {at[i], at[i]}, std::make_unique<btConvexHullShape>()});
            out.back().hull->setMargin(0.0f);
        }
        Piece& p = out[it->second];
        p.box.min = glm::min(p.box.min, at[i]);
        p.box.max = glm::max(p.box.max, at[i]);
        p.hull->addPoint(btVector3(at[i].x, at[i].y, at[i].z), false);
    }
}

bool Touch(const Piece& a, const Piece& b)
{
    for (int k = 0; k < 3; ++k)
        if (a.box.min[k] > b.box.max[k] + kGap || b.box.min[k] > a.box.max[k] + kGap)
            return false;
    btTransform same;
    same.setIdentity();
    btGjkEpaSolver2::sResults result;
    // False when the two overlap; otherwise the gap between them.
    return !btGjkEpaSolver2::Distance(a.hull.get(), same, b.hull.get(), same, btVector3(1, 0, 0), result) ||
           result.distance <= kGap;
}

// Every piece of the tank in root space, the parts at their rest poses.
std::vector<Piece> TankPieces(const TankModel& model)
{
    const TankGeometry& g = model.geometry;
    const TankMeshes& m = model.meshes;
    const glm::mat4 root(1.0f), turret = glm::translate(root, g.turretPosition);
    const glm::mat4 gun = GunRestMatrix(g.turretPosition + g.gunPivot);
    std::vector<Piece> pieces;
    for (const auto& [part, mesh, pose] : {std::tuple{"hull", &m.hull, root},
                                           {"running gear", &m.runningGear, root},
                                           {"tracks", &m.tracks, root},
                                           {"hull markings", &m.hullDecals, root},
                                           {"turret", &m.turret, turret},
                                           {"turret markings", &m.turretDecals, turret},
                                           {"gun", &m.gun, gun}})
        AddPieces(part, *mesh, pose, pieces);
    for (Piece& p : pieces)
        p.hull->recalcLocalAabb();
    return pieces;
}

// The pieces cut off from the largest one (the hull's body), one line each.
std::string Detached(const TankModel& model)
{
    const std::vector<Piece> pieces = TankPieces(model);
    UnionFind sets(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (sets.Root(i) != sets.Root(j) && Touch(pieces[i], pieces[j]))
                sets.Join(i, j);
    size_t body = 0;
    auto volume = [](const Bounds& b) { return (b.max.x - b.min.x) * (b.max.y - b.min.y) * (b.max.z - b.min.z); };
    for (size_t i = 1; i < pieces.size(); ++i)
        if (volume(pieces[i].box) > volume(pieces[body].box))
            body = i;
    std::ostringstream out;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (sets.Root(i) != sets.Root(body)) {
            const glm::vec3 c = pieces[i].box.Center(), s = pieces[i].box.max - pieces[i].box.min;
            out << "  a piece of the " << pieces[i].part << " at (" << c.x << ", " << c.y << ", " << c.z << "), " << s.x
                << " x " << s.y << " x " << s.z << " m\n";
        }
    return out.str();
}

}  // namespace

TEST_F(ContentTest, EveryPieceOfEveryTankTouchesTheTank)
{
    TankSet set;
    std::string error;
    ASSERT_TRUE(LoadTankSet(Session().GetResources(), set, error)) << error;
    for (size_t i = 0; i < set.models.size(); ++i) {
        const std::string loose = Detached(set.models[i]);
        EXPECT_TRUE(loose.empty()) << set.descs[i].name << " has pieces that touch nothing of it:\n" << loose;
    }
}

TEST_F(ContentTest, APieceMovedOffTheTurretIsCaught)
{
    TankSet set;
    std::string error;
    ASSERT_TRUE(LoadTankSet(Session().GetResources(), set, error)) << error;
    TankModel model = set.models.front();
    ASSERT_TRUE(Detached(model).empty());
    // A block standing a hand's width off the turret's side.
    MeshData block;
    block.positions = {{0, 0, 0}, {0.2f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.2f}};
    block.indices = {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2};
    const float side = model.geometry.turretCollider.size.x * 0.5f + 0.1f;
    model.meshes.turret.Append(block, glm::translate(glm::mat4(1.0f), {side, 0.2f, 0.0f}));
    EXPECT_NE(Detached(model).find("a piece of the turret"), std::string::npos);
}
