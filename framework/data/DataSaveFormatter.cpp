/*
 * Turns the player's record into a MessagePack map and back. Serialize takes each key from kKeys
 * by index, and Deserialize looks a key up in the same array and switches on its position, so the
 * array, the write order and the case labels must change together. Both directions borrow the
 * integer-list formatter from the resolver in the options they are given, and nothing is kept
 * between calls.
 */
#include "framework/data/DataSaveFormatter.h"

#include <algorithm>

#include "framework/data/messagepack/SerializerOptions.h"

namespace {

using List = std::vector<int32_t>;

const messagepack::Formatter<List>& ListFormatter(const messagepack::SerializerOptions& options) {
    return options.resolver->GetFormatterWithVerify<List>();
}

}  // namespace

void DataSaveFormatter::Serialize(messagepack::Writer& writer, const DataSave* value,
                                  const messagepack::SerializerOptions& options) const {
    if (value == nullptr) {
        writer.WriteNil();
        return;
    }
    // Fetched before the first write, so a resolver that cannot supply it fails before half a map
    // is in the writer.
    const auto& lists = ListFormatter(options);
    // The header promises one pair per entry of kKeys. A new saved field needs its key there and
    // its pair below, or a reader would take the wrong number of pairs.
    writer.WriteMapHeader(static_cast<uint32_t>(kKeys.size()));
    writer.WriteString(kKeys[0]);
    writer.WriteInt32(value->money);
    writer.WriteString(kKeys[1]);
    writer.WriteFloat32(value->musicVol);
    writer.WriteString(kKeys[2]);
    writer.WriteFloat32(value->soundVol);
    writer.WriteString(kKeys[3]);
    writer.WriteBoolean(value->haptic);
    writer.WriteString(kKeys[4]);
    writer.WriteFloat32(value->sensitivity);
    writer.WriteString(kKeys[5]);
    writer.WriteInt32(value->equippedWeaponID);
    writer.WriteString(kKeys[6]);
    lists.Serialize(writer, &value->weaponUnlocked, options);
    writer.WriteString(kKeys[7]);
    lists.Serialize(writer, &value->adsList_1, options);
    writer.WriteString(kKeys[8]);
    lists.Serialize(writer, &value->adsList_2, options);
    writer.WriteString(kKeys[9]);
    writer.WriteBoolean(value->isCompletedTutorial);
}

std::optional<DataSave> DataSaveFormatter::Deserialize(
    messagepack::Reader& reader, const messagepack::SerializerOptions& options) const {
    // Nil means no record at all, which differs from an empty map: that one yields a record with
    // its initial values.
    if (reader.TryReadNil()) {
        return std::nullopt;
    }
    const auto& lists = ListFormatter(options);
    // The rest of the game expects all three lists to exist, so a nil list becomes empty.
    const auto readList = [&] { return lists.Deserialize(reader, options).value_or(List{}); };

    const uint32_t count = reader.ReadMapHeader();
    DataSave record;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string_view key = reader.ReadString();
        const auto found = std::find(kKeys.begin(), kKeys.end(), key);
        // The distance from the start of the array is the field's number: "haptic" gives 3. An
        // unknown key makes find return the end, which gives 10 and falls to the default case.
        switch (found - kKeys.begin()) {
            case 0:
                record.money = reader.ReadInt32();
                break;
            case 1:
                record.musicVol = reader.ReadSingle();
                break;
            case 2:
                record.soundVol = reader.ReadSingle();
                break;
            case 3:
                record.haptic = reader.ReadBoolean();
                break;
            case 4:
                record.sensitivity = reader.ReadSingle();
                break;
            case 5:
                record.equippedWeaponID = reader.ReadInt32();
                break;
            case 6:
                record.weaponUnlocked = readList();
                break;
            case 7:
                record.adsList_1 = readList();
                break;
            case 8:
                record.adsList_2 = readList();
                break;
            case 9:
                record.isCompletedTutorial = reader.ReadBoolean();
                break;
            default:
                // The value must be consumed even though it is unwanted, otherwise the next
                // ReadString would start on it instead of on the following key.
                reader.Skip();
                break;
        }
    }
    return record;
}
