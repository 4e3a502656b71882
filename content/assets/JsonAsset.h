#pragma once
// Reading JSON configuration assets without exceptions. A JsonAsset holds one parsed document and
// the problems found in it; JsonField is a cursor on one value with its JSON path. The typed
// readers check presence, type and range, record a problem as file + field + reason, and give
// nullopt (Require*) or the fallback (Optional*) so a loader reads on and reports every problem at
// once. An optional field that is absent is fine; present with the wrong type it is a problem.
//
//     JsonAsset asset = JsonAsset::Load(AssetPath("pool_table.json"));
//     for (const JsonField& row : asset.Root()["rows"].RequireArray()) {
//         std::optional<int> size = row["initialPoolSize"].RequireInt(0, 50);
//     }
//     return asset.Finish(table);  // the table, or every problem found
//
// Index: AssetPath; JsonField (members, typed readers, Fail, RejectUnreadMembers); JsonAsset.

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/assets/AssetResult.h"

namespace content {

class JsonAsset;

// A shipped asset: the game's assets folder joined with the file name.
std::filesystem::path AssetPath(std::string_view fileName);

// A value of a JsonAsset (possibly absent) and its path. It points into its asset: keep the asset
// alive, and unmoved, while fields are in use.
class JsonField {
public:
    // "rows[3].initialPoolSize"; empty for the document's root.
    const std::string& Path() const { return path_; }
    bool IsPresent() const { return value_ != nullptr; }

    // The member `key` (absent when there is none). A present value that is not an object is a
    // problem ("expected an object"), reported once however many members are asked for.
    JsonField operator[](std::string_view key) const;

    // Whole numbers only (3.0 is refused), within [min, max].
    std::optional<int> RequireInt(int min = std::numeric_limits<int>::min(),
                                  int max = std::numeric_limits<int>::max()) const;
    int OptionalInt(int fallback, int min = std::numeric_limits<int>::min(),
                    int max = std::numeric_limits<int>::max()) const;
    // Any JSON number within [min, max].
    std::optional<float> RequireFloat(float min = std::numeric_limits<float>::lowest(),
                                      float max = std::numeric_limits<float>::max()) const;
    float OptionalFloat(float fallback, float min = std::numeric_limits<float>::lowest(),
                        float max = std::numeric_limits<float>::max()) const;
    std::optional<bool> RequireBool() const;
    bool OptionalBool(bool fallback) const;
    std::optional<std::string> RequireString() const;
    std::string OptionalString(std::string fallback) const;

    // A string that must be one of the names of `names`, a range of (name, value) pairs such as
    // std::array<std::pair<std::string_view, E>, N>; names match exactly (case included).
    template <class Names>
    auto RequireEnum(const Names& names) const
        -> std::optional<typename Names::value_type::second_type> {
        return ReadEnum(names, true);
    }
    template <class Names, class E = typename Names::value_type::second_type>
    E OptionalEnum(const Names& names, E fallback) const {
        return ReadEnum(names, false).value_or(fallback);
    }

    // The elements of an array, in order; empty when it is absent (a problem for Require) or not
    // an array.
    std::vector<JsonField> RequireArray() const;
    std::vector<JsonField> OptionalArray() const;

    // Records a problem with this field, for checks beyond its type (a duplicate, an unknown
    // reference). One problem per field: later ones for the same field are dropped.
    void Fail(std::string reason) const;

    // For an object whose fields are optional, where a misspelt key would silently read as left
    // out: records "is not a known field" for each member no read has asked for. Call it after
    // reading the object's members; nothing for an absent value or one that is not an object.
    void RejectUnreadMembers() const;

private:
    friend class JsonAsset;
    JsonField(JsonAsset* asset, const nlohmann::json* value, std::string path, bool quiet)
        : asset_(asset), value_(value), path_(std::move(path)), quiet_(quiet) {}

    // The value when present and of the kind `is` accepts; else nullptr, with a problem recorded
    // when it is present or required.
    const nlohmann::json* Expect(bool required, bool (*is)(const nlohmann::json&),
                                 std::string_view kindName) const;
    std::optional<int> ReadInt(bool required, int min, int max) const;
    std::optional<float> ReadFloat(bool required, float min, float max) const;
    std::optional<std::string> ReadString(bool required) const;
    std::vector<JsonField> ReadArray(bool required) const;
    void FailUnknownName(const std::string& name, const std::vector<std::string_view>& known) const;

    template <class Names>
    auto ReadEnum(const Names& names, bool required) const
        -> std::optional<typename Names::value_type::second_type> {
        const std::optional<std::string> name = ReadString(required);
        if (!name) {
            return std::nullopt;
        }
        std::vector<std::string_view> known;
        for (const auto& [text, value] : names) {
            if (text == *name) {
                return value;
            }
            known.push_back(text);
        }
        FailUnknownName(*name, known);
        return std::nullopt;
    }

    JsonAsset* asset_;
    const nlohmann::json* value_;  // nullptr when absent
    std::string path_;
    bool quiet_;  // absent because its parent was unusable: the parent's problem says it all
};

class JsonAsset {
public:
    // Reads and parses a file. A missing or unreadable file, or text that is not JSON, is a
    // problem of the whole file (with the parser's line and column).
    static JsonAsset Load(const std::filesystem::path& file);
    // Parses text in memory; `fileName` names it in problems.
    static JsonAsset Parse(std::string_view text, std::string fileName);

    JsonAsset(JsonAsset&&) = default;
    JsonAsset& operator=(JsonAsset&&) = default;
    JsonAsset(const JsonAsset&) = delete;
    JsonAsset& operator=(const JsonAsset&) = delete;

    // The document; absent (and quiet) when the file could not be read or parsed.
    JsonField Root();

    const std::string& FileName() const { return file_; }
    bool Ok() const { return errors_.empty(); }
    const std::vector<AssetError>& Errors() const { return errors_; }
    // The value when no problem was recorded, else no value and every problem.
    template <class T>
    AssetResult<T> Finish(std::shared_ptr<T> value) const {
        if (!Ok()) {
            return {nullptr, errors_};
        }
        return {std::move(value), {}};
    }

private:
    friend class JsonField;
    explicit JsonAsset(std::string file) : file_(std::move(file)) {}
    void Record(const std::string& field, std::string reason);

    std::string file_;
    nlohmann::json document_;
    bool parsed_ = false;
    std::vector<AssetError> errors_;
    // Every member a JsonField has been made for (see RejectUnreadMembers).
    std::set<const nlohmann::json*> read_;
};

}  // namespace content
