/*
 * Turns the JSON pool table into a PrefabData. The load and parse entry points differ only in how
 * they make the JsonAsset; both hand it to ReadPoolTable, which notes problems on the fields as it
 * goes and lets Finish settle the outcome. Reading carries on past a bad field, so one run reports
 * as much as it can.
 */
#include "content/assets/PoolTableLoader.h"

#include <map>
#include <memory>

#include "content/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace content {

using Vorn::Prefab::API::PrefabData;
using Vorn::Prefab::API::PrefabDetail;
using Vorn::Prefab::API::PrefabType;

namespace {

AssetResult<PrefabData> ReadPoolTable(JsonAsset& asset) {
    auto table = std::make_shared<PrefabData>();
    const JsonField root = asset.Root();
    // A failed read keeps PrefabData's own default, just so that reading can go on.
    table->startupPoolMode =
        root["startupPoolMode"]
            .RequireEnum(EnumMembers<Vorn::Prefab::API::StartupPoolMode>::members)
            .value_or(table->startupPoolMode);

    // Holds the path of the first row seen for each kind. emplace leaves an existing entry alone,
    // so if rows 0 and 2 are both Duck, the problem is put on row 2 and names row 0.
    std::map<PrefabType, std::string> rowOfKind;
    for (const JsonField& row : root["rows"].RequireArray()) {
        PrefabDetail detail;
        const JsonField kindField = row["prefabType"];
        if (const auto kind = kindField.RequireEnum(EnumMembers<PrefabType>::members)) {
            detail.prefabType = *kind;
            const auto [seen, first] = rowOfKind.emplace(*kind, row.Path());
            if (!first) {
                kindField.Fail(Vorn::Prefab::API::ToString(*kind) + " already has a row at " +
                               seen->second + "; each kind appears once");
            }
        }
        const JsonField templateField = row["prefab"];
        if (const auto name = templateField.RequireString()) {
            detail.prefab = engine::Resources::Load(*name);
            if (!detail.prefab) {
                templateField.Fail("no template named '" + *name + "' is registered");
            }
        }
        detail.initialPoolSize = row["initialPoolSize"]
                                     .RequireInt(0, Vorn::Prefab::API::kMaxInitialPoolSize)
                                     .value_or(0);
        detail.autoScale = row["autoScale"].RequireBool().value_or(false);
        // A row with problems is still appended; that does no harm, as such a table is not handed
        // out.
        table->prefabsDetail.push_back(detail);
    }

    AssetResult<PrefabData> result = asset.Finish(std::move(table));
    if (!result.Ok()) {
        engine::Log::Error("The pool table was not loaded:\n" + result.ErrorText());
    }
    return result;
}

}  // namespace

std::filesystem::path PoolTablePath() {
    return AssetPath("pool_table.json");
}

AssetResult<PrefabData> LoadPoolTable(const std::filesystem::path& file) {
    JsonAsset asset = JsonAsset::Load(file);
    return ReadPoolTable(asset);
}

AssetResult<PrefabData> ParsePoolTable(std::string_view text, std::string fileName) {
    JsonAsset asset = JsonAsset::Parse(text, std::move(fileName));
    return ReadPoolTable(asset);
}

}  // namespace content
