/*
 * Reads the dataList array of a JSON document into a NotificationConfig. Loading and parsing
 * differ only in how the JsonAsset is made; both then pass it to ReadNotificationConfig, which
 * calls the reader once per entry. Problems gather on the asset while reading continues, and its
 * Finish decides at the end between the config and the list of problems.
 */
#include "content/assets/NotificationConfigLoader.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "content/assets/JsonAsset.h"
#include "engine/core/Log.h"

namespace content {

// The serialiser of NotiData (its friend): fills every field of one entry.
class NotificationConfigReader {
public:
    // A failed read leaves an empty text, false or 0 in its member so that the remaining members
    // are still checked. Such values do not reach the caller, because Finish withholds the config
    // once a problem is recorded.
    static NotiData ReadEntry(const JsonField& entry) {
        NotiData data;
        data.channelID = entry["channelID"].RequireString().value_or("");
        data.channelName = entry["channelName"].RequireString().value_or("");
        data.channelDes = entry["channelDes"].RequireString().value_or("");
        data.canShowBadge = entry["canShowBadge"].OptionalBool(false);
        data.canBypassDnd = entry["canBypassDnd"].OptionalBool(false);
        data.enableLights = entry["enableLights"].OptionalBool(false);
        data.enableVibration = entry["enableVibration"].OptionalBool(false);
        // A pattern left out stays empty; each step given must be a whole number of 0 or more.
        for (const JsonField& step : entry["virationPattern"].OptionalArray()) {
            data.virationPattern.push_back(step.RequireInt(0).value_or(0));
        }
        data.explicitID = entry["explicitID"].OptionalInt(0);
        data.title = entry["title"].RequireString().value_or("");

        const JsonField content = entry["content"];
        const std::vector<JsonField> bodies = content.RequireArray();
        // A list that is not one was refused already; this adds nothing to it.
        if (content.IsPresent() && bodies.empty()) {
            content.Fail("must hold at least one body text");
        }
        for (const JsonField& body : bodies) {
            const std::optional<std::string> text = body.RequireString();
            // A body of the wrong type has no text and its problem is already recorded, so only a
            // real empty string is refused here.
            if (text && text->empty()) {
                body.Fail("must not be empty");
            }
            data.content.push_back(text.value_or(""));
        }

        data.group = entry["group"].OptionalString("");
        data.smallIconName = entry["smallIconName"].OptionalString("");
        data.largeIconName = entry["largeIconName"].OptionalString("");
        data.notiType =
            entry["notiType"].RequireEnum(EnumMembers<NotiType>::members).value_or(NotiType::NONE);
        // Must follow every read above, or the members read later would be reported as unknown.
        entry.RejectUnreadMembers();
        return data;
    }
};

namespace {

AssetResult<NotificationConfig> ReadNotificationConfig(JsonAsset& asset) {
    auto config = std::make_shared<NotificationConfig>();
    const JsonField root = asset.Root();
    for (const JsonField& entry : root["dataList"].RequireArray()) {
        config->dataList.push_back(NotificationConfigReader::ReadEntry(entry));
    }
    root.RejectUnreadMembers();
    // Finish takes over the config, so only the result is used from here on.
    AssetResult<NotificationConfig> result = asset.Finish(std::move(config));
    if (!result.Ok()) {
        engine::Log::Error("The notification texts were not loaded:\n" + result.ErrorText());
    }
    return result;
}

}  // namespace

std::filesystem::path NotificationConfigPath() {
    return AssetPath("notifications.json");
}

AssetResult<NotificationConfig> LoadNotificationConfig(const std::filesystem::path& file) {
    JsonAsset asset = JsonAsset::Load(file);
    return ReadNotificationConfig(asset);
}

// The asset is a local that outlives the read, and the returned config holds its own copies of the
// texts.
AssetResult<NotificationConfig> ParseNotificationConfig(std::string_view text,
                                                        std::string fileName) {
    JsonAsset asset = JsonAsset::Parse(text, std::move(fileName));
    return ReadNotificationConfig(asset);
}

}  // namespace content
