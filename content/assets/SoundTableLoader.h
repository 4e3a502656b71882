#pragma once
// Reads the sound table (assets/sounds.json) into an AudioAsset:
//
//     { "clips": [ { "audioType": "Click", "clip": "ui_click", "length": 0.12 }, ... ] }
//
// Every field is required. audioType is the name of an AudioType, each type has one entry and
// every type has one; clip is the clip's name (not empty); length is its length in seconds, 0 or
// more. Every problem is logged at error level and returned with the file, the field and the
// reason; a table with any problem is not returned.

#include <filesystem>
#include <string>
#include <string_view>

#include "content/assets/AssetResult.h"
#include "framework/audio/AudioAsset.h"

namespace content {

// The shipped sound table.
std::filesystem::path SoundTablePath();

AssetResult<AudioAsset> LoadSoundTable(const std::filesystem::path& file = SoundTablePath());
// The same from text in memory; `fileName` names it in problems.
AssetResult<AudioAsset> ParseSoundTable(std::string_view text, std::string fileName);

}  // namespace content
