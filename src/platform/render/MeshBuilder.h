#pragma once
// Simple solids for procedural models and tests. All are centred on the origin unless said.
#include "platform/render/Mesh.h"

namespace mg {

MeshData MakeBox(const glm::vec3& size);
// A flat rectangle in the XZ plane facing +Y, split into cells.
MeshData MakePlane(float width, float depth, int cellsX = 1, int cellsZ = 1);
MeshData MakeSphere(float radius, int segments = 16, int rings = 12);
// Upright along +Y from y = -height/2 to +height/2, with caps.
MeshData MakeCylinder(float radius, float height, int segments = 16);
// Turns round any triangle that faces away from its corners' normals.
void OrientTrianglesToNormals(MeshData& mesh);

}  // namespace mg
