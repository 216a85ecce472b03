#pragma once
// Every tank resource: for each catalogue model its meshes, livery, the lobby, player and friend
// templates and its wreck; the eight enemy templates with their liveries; the shared track and markings textures.
#include "tools/contentgen/gen/TankModel.h"

#include <string>
#include <vector>

namespace mg {
class Resources;
}

namespace mg::content {

class OutputFiles;

struct TankSet {
    std::vector<TankDesc> descs;  // catalogue order
    std::vector<TankModel> models;
    const TankDesc* Find(std::string_view name) const;
    const TankModel* Model(std::string_view name) const;
};

// The catalogue ("tank_data") and the descriptions ("Content/Tanks") from the resources.
bool LoadTankSet(const Resources& resources, TankSet& out, std::string& error);
bool WriteTankContent(OutputFiles& out, const TankSet& set);

}  // namespace mg::content
