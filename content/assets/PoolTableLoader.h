#pragma once
// Reads the pool table (assets/pool_table.json) into a PrefabData:
//
//     { "startupPoolMode": "Awake",
//       "rows": [ { "prefabType": "Duck", "prefab": "Duck", "initialPoolSize": 10,
//                   "autoScale": true }, ... ] }
//
// Every field is required. prefabType and startupPoolMode are names of their enums; prefab names
// a template registered with engine::Resources (register them first, see RegisterPoolTemplates);
// initialPoolSize is 0 to 50; each kind has one row. Every problem is logged at error level and
// returned, with the file, the field and the reason; a table with any problem is not returned.
// Needs a current runtime (the templates live in its resources).

#include <filesystem>
#include <string>
#include <string_view>

#include "content/assets/AssetResult.h"
#include "framework/pool/PrefabData.h"

namespace content {

// The shipped pool table.
std::filesystem::path PoolTablePath();

AssetResult<Vorn::Prefab::API::PrefabData> LoadPoolTable(
    const std::filesystem::path& file = PoolTablePath());
// The same from text in memory; `fileName` names it in problems.
AssetResult<Vorn::Prefab::API::PrefabData> ParsePoolTable(std::string_view text,
                                                          std::string fileName);

}  // namespace content
