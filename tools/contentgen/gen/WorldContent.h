#pragma once
// The four battle worlds: terrain, cover, bounds, spawn points and bases, light and fog, written as
// scene layouts "Scenes/World_01" .. "Scenes/World_04" with their meshes and navigation meshes.
namespace mg::content {

class ContentSession;
class OffscreenRenderer;
class OutputFiles;
struct TankSet;

bool WriteWorldContent(OutputFiles& out, ContentSession& session, const TankSet& tanks);
// Each world seen from the player's spawn point (and from above), for review.
bool WriteWorldShots(OutputFiles& shots, ContentSession& session, OffscreenRenderer& gl);

}  // namespace mg::content
