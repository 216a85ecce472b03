/*
 * Holds a grid of heights and serves it in two ways: as a Bullet height field for the simulation,
 * and as direct height and normal lookups that need no physics world. SetHeights is the one entry
 * for grid data, also from templates, and checks everything before storing. Until it succeeds the
 * grid is empty, so lookups find nothing and no shape is made.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace mg {

namespace {

// Bullet's height field keeps only a pointer to the samples, so this class owns them for as long
// as the shape lives. The base is built first from heights.data(); moving the vector afterwards
// keeps the same buffer, so that pointer stays valid.
class OwnedHeightField : public btHeightfieldTerrainShape {
public:
    // The (c, r)-(c + 1, r + 1) diagonal is Bullet's "flipped" quad edge.
    OwnedHeightField(int columns, int rows, std::vector<float> heights, float lo, float hi)
        : btHeightfieldTerrainShape(columns, rows, heights.data(), lo, hi, 1, true), m_Heights(std::move(heights))
    {
    }

private:
    std::vector<float> m_Heights;
};

// Keeps a flat field from having a box of no height.
constexpr float kMinThickness = 0.01f;

}  // namespace

bool TerrainCollider::SetHeights(int columns, int rows, float cellSize, std::vector<float> heights)
{
    if (columns < 2 || rows < 2 || !(cellSize > 0) || !std::isfinite(cellSize) ||
        heights.size() != size_t(columns) * size_t(rows))
        return false;
    if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); }))
        return false;
    m_Columns = columns;
    m_Rows = rows;
    m_CellSize = cellSize;
    m_Heights = std::move(heights);
    const auto [lo, hi] = std::minmax_element(m_Heights.begin(), m_Heights.end());
    m_MinHeight = *lo;
    m_MaxHeight = *hi;
    // A field at height 5 throughout gets the range 4.995 to 5.005; widening both ends equally
    // keeps its middle in place.
    if (m_MaxHeight - m_MinHeight < kMinThickness) {
        m_MinHeight -= kMinThickness * 0.5f;
        m_MaxHeight += kMinThickness * 0.5f;
    }
    MarkChanged();
    return true;
}

void TerrainCollider::Configure(const Properties& props)
{
    Collider::Configure(props);
    if (!props.Has("heights") && !props.Has("columns"))
        return;
    const int columns = props.Int("columns", 0);
    const int rows = props.Int("rows", 0);
    const float cell = props.Float("cellSize", 1.0f);
    if (!SetHeights(columns, rows, cell, props.Floats("heights")))
        props.Error("needs 'columns' and 'rows' of at least 2, a positive 'cellSize' and columns x rows 'heights'");
}

float TerrainCollider::SampleGrid(float gx, float gz) const
{
    if (m_Columns < 2)
        return 0;
    gx = std::clamp(gx, 0.0f, float(m_Columns - 1));
    gz = std::clamp(gz, 0.0f, float(m_Rows - 1));
    // Capping the cell index puts the far edge in the last cell: with 4 columns, gx = 3 gives c =
    // 2 and fx = 1, so At never reads past the grid.
    const int c = std::min(int(gx), m_Columns - 2), r = std::min(int(gz), m_Rows - 2);
    const float fx = gx - float(c), fz = gz - float(r);
    const float h00 = At(c, r), h10 = At(c + 1, r), h01 = At(c, r + 1), h11 = At(c + 1, r + 1);
    // Picks the triangle on one side of the diagonal and follows its two edges. With h00 = 0, h10
    // = 2, h11 = 6, fx = 0.75 and fz = 0.25, the height is 1.5 + 1 = 2.5.
    if (fx >= fz)
        return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
    return h00 + (h11 - h01) * fx + (h01 - h00) * fz;
}

bool TerrainCollider::ToGrid(float x, float z, float& gx, float& gz) const
{
    if (m_Columns < 2)
        return false;
    // World height 0 stands in for the unknown one, which is harmless only while the object's up
    // axis is vertical.
    const glm::vec3 local = GetTransform().InverseTransformPoint(glm::vec3(x, 0, z)) - Center();
    gx = local.x / m_CellSize;
    gz = local.z / m_CellSize;
    return gx >= 0 && gz >= 0 && gx <= float(m_Columns - 1) && gz <= float(m_Rows - 1);
}

std::optional<float> TerrainCollider::HeightAt(float x, float z) const
{
    float gx, gz;
    if (!ToGrid(x, z, gx, gz))
        return std::nullopt;
    const glm::vec3 local(gx * m_CellSize, SampleGrid(gx, gz), gz * m_CellSize);
    return GetTransform().TransformPoint(local + Center()).y;
}

std::optional<glm::vec3> TerrainCollider::NormalAt(float x, float z) const
{
    float gx, gz;
    if (!ToGrid(x, z, gx, gz))
        return std::nullopt;
    const int c = std::min(int(gx), m_Columns - 2), r = std::min(int(gz), m_Rows - 2);
    const float fx = gx - float(c), fz = gz - float(r);
    const float h00 = At(c, r), h10 = At(c + 1, r), h01 = At(c, r + 1), h11 = At(c + 1, r + 1);
    const float dx = fx >= fz ? h10 - h00 : h11 - h01;  // per cell
    const float dz = fx >= fz ? h11 - h10 : h01 - h00;
    const glm::vec3 local(-dx / m_CellSize, 1.0f, -dz / m_CellSize);
    const Transform& t = GetTransform();
    const glm::vec3 s = t.LossyScale();
    // Normals divide by the scale where points multiply. A slope of 0.5 along x gives (-0.5, 1,
    // 0); doubling the height scale makes it (-0.5, 0.5, 0), the normal of slope 1.
    return glm::normalize(t.Rotation() * (local / s));
}

glm::vec3 TerrainCollider::ShapeOrigin() const
{
    const float width = float(m_Columns - 1) * m_CellSize, depth = float(m_Rows - 1) * m_CellSize;
    // Bullet centres a height field on its bounding box, while the grid starts at a corner. Five
    // columns 2 apart are 8 wide, so x shifts by 4.
    return Center() + glm::vec3(width * 0.5f, (m_MinHeight + m_MaxHeight) * 0.5f, depth * 0.5f);
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const glm::vec3& scale) const
{
    if (m_Columns < 2 || !(scale.x > 0) || !(scale.y > 0) || !(scale.z > 0))
        return nullptr;
    auto field = std::make_unique<OwnedHeightField>(m_Columns, m_Rows, m_Heights, m_MinHeight, m_MaxHeight);
    // The samples were handed over 1 unit apart, so the cell size enters here together with the
    // object's scale.
    field->setLocalScaling(btVector3(m_CellSize * scale.x, scale.y, m_CellSize * scale.z));
    field->buildAccelerator();
    return field;
}

}  // namespace mg
