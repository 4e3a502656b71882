#pragma once
// The save record's reader and writer: a MessagePack map of the ten saved fields under their own
// names, in declaration order (duckKills is not saved). Integers take their smallest form, the
// volumes and sensitivity float 32, the lists arrays of integers; a null record is nil.
//
// Reading accepts any map: unknown keys are skipped whatever their value, a repeated key keeps
// its later value, a missing key keeps the fresh value, and a nil list reads as an empty list.
// Integers may come in any form that fits 32 signed bits; floats as float 32, float 64 or any
// integer; booleans only as true or false. Anything else raises messagepack::Error.

#include <array>
#include <string_view>

#include "framework/data/DataSave.h"
#include "framework/data/messagepack/Formatter.h"

class DataSaveFormatter final : public messagepack::Formatter<DataSave> {
public:
    // The map keys, in the order they are written.
    static constexpr std::array<std::string_view, 10> kKeys = {
        "money",       "musicVol",           "soundVol",       "haptic",
        "sensitivity", "equippedWeaponID",   "weaponUnlocked", "adsList_1",
        "adsList_2",   "isCompletedTutorial"};

    void Serialize(messagepack::Writer& writer, const DataSave* value,
                   const messagepack::SerializerOptions& options) const override;
    std::optional<DataSave> Deserialize(
        messagepack::Reader& reader, const messagepack::SerializerOptions& options) const override;
};
