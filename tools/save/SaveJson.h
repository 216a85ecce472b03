#pragma once
// The save record as JSON keyed by field names: texts as stored (null stays null), dates as
// {"ticks": N, "kind": "Unspecified"|"Utc"|"Local"}, the language as its number, floats written so
// they read back to the same float.
#include "core/SaveData.h"

#include <string>
#include <string_view>

std::string SaveToJson(const SaveData& save);

// Applies the JSON to save (which holds the values for absent fields). An unknown field, a wrong
// type, a wrong array length or a value the game would refuse is an error naming the field path.
bool SaveFromJson(std::string_view json, SaveData& save, std::string& error);
