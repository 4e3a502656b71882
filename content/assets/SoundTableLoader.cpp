/*
 * Turns the JSON clip list into an AudioAsset that maps each AudioType to its clip. ReadSoundTable
 * makes two passes: the first reads the entries and catches duplicates, the second looks for types
 * that no entry named. Loading from a file and parsing from memory share it.
 */
#include "content/assets/SoundTableLoader.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "content/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioType.h"

namespace content {

namespace {

AssetResult<AudioAsset> ReadSoundTable(JsonAsset& asset) {
    auto table = std::make_shared<AudioAsset>();
    const JsonField clips = asset.Root()["clips"];
    std::map<AudioType, std::string> entryOfType;
    // One unreadable type switches off the check for missing types. Otherwise a misspelt "Clik"
    // would be reported twice, once as unknown and again as a missing Click.
    bool everyTypeRead = true;
    for (const JsonField& entry : clips.RequireArray()) {
        const JsonField typeField = entry["audioType"];
        const std::optional<AudioType> type =
            typeField.RequireEnum(EnumMembers<AudioType>::members);
        const JsonField clipField = entry["clip"];
        const std::optional<std::string> clipName = clipField.RequireString();
        if (clipName && clipName->empty()) {
            clipField.Fail("must not be empty");
        }
        const std::optional<float> length = entry["length"].RequireFloat(0.0f);
        // Skips only now, after clip and length were read, so their problems are reported too.
        if (!type) {
            everyTypeRead = false;
            continue;
        }
        const auto [seen, first] = entryOfType.emplace(*type, entry.Path());
        if (!first) {
            typeField.Fail(ToString(*type) + " already has a clip at " + seen->second +
                           "; each type appears once");
        } else if (clipName && length) {
            // This tests whether both values were read, not what they are: a length of 0 still
            // makes a clip.
            table->dicClips[*type] = std::make_shared<engine::AudioClip>(*clipName, *length);
        }
    }
    // A type without a clip would only be found when it is played; say so now.
    std::string missing;
    for (const auto& [name, type] : EnumMembers<AudioType>::members) {
        if (!entryOfType.contains(type)) {
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    }
    // An absent list has its own problem already. An empty one gets here with everyTypeRead still
    // true, so the message names every type.
    if (clips.IsPresent() && everyTypeRead && !missing.empty()) {
        clips.Fail("has no clip for " + missing + "; every sound type needs one");
    }

    AssetResult<AudioAsset> result = asset.Finish(std::move(table));
    if (!result.Ok()) {
        engine::Log::Error("The sound table was not loaded:\n" + result.ErrorText());
    }
    return result;
}

}  // namespace

std::filesystem::path SoundTablePath() {
    return AssetPath("sounds.json");
}

AssetResult<AudioAsset> LoadSoundTable(const std::filesystem::path& file) {
    JsonAsset asset = JsonAsset::Load(file);
    return ReadSoundTable(asset);
}

AssetResult<AudioAsset> ParseSoundTable(std::string_view text, std::string fileName) {
    JsonAsset asset = JsonAsset::Parse(text, std::move(fileName));
    return ReadSoundTable(asset);
}

}  // namespace content
