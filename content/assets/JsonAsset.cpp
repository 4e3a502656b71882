// Index: parse-error locator and value descriptions; AssetPath; JsonField readers; JsonAsset.

#include "content/assets/JsonAsset.h"

#include <cstdint>

#include "engine/core/Files.h"

namespace content {

using nlohmann::json;

namespace {

// Finds where and why a text is not JSON; used only after a parse failed, because the parser
// run without exceptions says nothing about the place.
struct ErrorLocator {
    std::string message;

    // Returning true tells the parser to go on, so these callbacks let it run up to the error.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    template <class Error>
    bool parse_error(std::size_t, const std::string&, const Error& error) {
        // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." without the
        // library's tag.
        const std::string_view what = error.what();
        // The cut is two characters past the match, which drops the bracket and the space; a text
        // without a tag is kept whole. The result is copied because the view points into the error
        // object.
        const std::size_t tagEnd = what.find("] ");
        message = std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
        return false;
    }
};

// How a value is shown in a problem: scalars as written, containers by kind.
std::string Describe(const json& value) {
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array";
    }
    // The dump keeps the quotes of a string, so the text "5" and the number 5 look different in a
    // problem.
    std::string text = value.dump();
    constexpr std::size_t kMaxShown = 40;
    if (text.size() > kMaxShown) {
        text = text.substr(0, kMaxShown) + "...";
    }
    return text;
}

template <class Number>
std::string RangeReason(Number min, Number max, const json& value) {
    // The limits are written as JSON, like the value: 12 against 0 and 10 gives "must be between 0
    // and 10, got 12".
    return "must be between " + json(min).dump() + " and " + json(max).dump() + ", got " +
           Describe(value);
}

bool IsInteger(const json& value) {
    // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
    // float.
    return value.is_number_integer();
}
bool IsNumber(const json& value) {
    return value.is_number();
}
bool IsBool(const json& value) {
    return value.is_boolean();
}
bool IsString(const json& value) {
    return value.is_string();
}
bool IsArray(const json& value) {
    return value.is_array();
}

}  // namespace

std::filesystem::path AssetPath(std::string_view fileName) {
    return std::filesystem::path(WINGSHOT_ASSETS_DIR) / std::filesystem::path(fileName);
}

// --- JsonField -----------------------------------------------------------------------------------

JsonField JsonField::operator[](std::string_view key) const {
    // Below "rows[3]" the key "initialPoolSize" gives "rows[3].initialPoolSize"; below the root
    // the path is the key alone.
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    // Lookups can be chained through an absent value: the child is absent too and inherits whether
    // the cause was already reported.
    if (value_ == nullptr) {
        return JsonField(asset_, nullptr, std::move(path), quiet_);
    }
    if (!value_->is_object()) {
        Fail("expected an object, got " + Describe(*value_));
        // The child is quiet, so a required read below it does not add "is missing" to the problem
        // just recorded.
        return JsonField(asset_, nullptr, std::move(path), true);
    }
    const auto member = value_->find(key);
    if (member == value_->end()) {
        // Absence is no problem yet; the reader called on the child decides that by whether the
        // value is required.
        return JsonField(asset_, nullptr, std::move(path), false);
    }
    // The member's address serves as the mark that RejectUnreadMembers looks for. A lookup alone
    // sets it, so a member whose value is later refused is not also reported as unknown.
    asset_->read_.insert(&*member);
    return JsonField(asset_, &*member, std::move(path), false);
}

// Common gate of the typed readers: null means absent or of the wrong kind, and what had to be
// reported has been. A JSON null counts as present, so it is refused even where the value is
// optional.
const json* JsonField::Expect(bool required, bool (*is)(const json&),
                              std::string_view kindName) const {
    if (value_ == nullptr) {
        if (required && !quiet_) {
            Fail("is missing");
        }
        return nullptr;
    }
    if (!is(*value_)) {
        Fail("expected " + std::string(kindName) + ", got " + Describe(*value_));
        return nullptr;
    }
    return value_;
}

std::optional<int> JsonField::ReadInt(bool required, int min, int max) const {
    const json* value = Expect(required, IsInteger, "an integer");
    if (value == nullptr) {
        return std::nullopt;
    }
    // Unsigned values beyond the signed 64-bit range cannot be in [min, max] either.
    const bool tooBig = value->is_number_unsigned() &&
                        value->get<std::uint64_t>() >
                            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Converted directly, 18446744073709551615 would become -1 and could pass a range that
    // includes -1. The 0 is only a filler, since tooBig alone refuses the value.
    const std::int64_t number = tooBig ? 0 : value->get<std::int64_t>();
    if (tooBig || number < min || number > max) {
        Fail(RangeReason(min, max, *value));
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<float> JsonField::ReadFloat(bool required, float min, float max) const {
    const json* value = Expect(required, IsNumber, "a number");
    if (value == nullptr) {
        return std::nullopt;
    }
    const double number = value->get<double>();
    // Compared as double, before narrowing: with a maximum of 1, the value 1.00000001 is refused
    // although it would round to 1.0f. Both limits are allowed values.
    if (number < min || number > max) {
        Fail(RangeReason(min, max, *value));
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<std::string> JsonField::ReadString(bool required) const {
    const json* value = Expect(required, IsString, "a string");
    if (value == nullptr) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

// Missing, refused and truly empty arrays all give an empty vector; only the recorded problems
// tell them apart. The elements point into the document, so they must not outlive it.
std::vector<JsonField> JsonField::ReadArray(bool required) const {
    std::vector<JsonField> elements;
    const json* value = Expect(required, IsArray, "an array");
    if (value == nullptr) {
        return elements;
    }
    elements.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        elements.push_back(
            JsonField(asset_, &(*value)[i], path_ + "[" + std::to_string(i) + "]", false));
    }
    return elements;
}

std::optional<int> JsonField::RequireInt(int min, int max) const {
    return ReadInt(true, min, max);
}

int JsonField::OptionalInt(int fallback, int min, int max) const {
    // A value of the wrong kind or out of range also yields the fallback, but its problem stays
    // recorded. The fallback itself is not checked against the range.
    return ReadInt(false, min, max).value_or(fallback);
}

std::optional<float> JsonField::RequireFloat(float min, float max) const {
    return ReadFloat(true, min, max);
}

float JsonField::OptionalFloat(float fallback, float min, float max) const {
    return ReadFloat(false, min, max).value_or(fallback);
}

std::optional<bool> JsonField::RequireBool() const {
    const json* value = Expect(true, IsBool, "true or false");
    return value != nullptr ? std::optional<bool>(value->get<bool>()) : std::nullopt;
}

bool JsonField::OptionalBool(bool fallback) const {
    const json* value = Expect(false, IsBool, "true or false");
    return value != nullptr ? value->get<bool>() : fallback;
}

std::optional<std::string> JsonField::RequireString() const {
    return ReadString(true);
}

std::string JsonField::OptionalString(std::string fallback) const {
    std::optional<std::string> value = ReadString(false);
    return value ? std::move(*value) : std::move(fallback);
}

std::vector<JsonField> JsonField::RequireArray() const {
    return ReadArray(true);
}

std::vector<JsonField> JsonField::OptionalArray() const {
    return ReadArray(false);
}

// For readers that map a string to a fixed set of names; dumping the name as JSON quotes and
// escapes it in the message.
void JsonField::FailUnknownName(const std::string& name,
                                const std::vector<std::string_view>& known) const {
    std::string list;
    for (std::string_view text : known) {
        list += list.empty() ? "" : ", ";
        list += text;
    }
    Fail("unknown name " + json(name).dump() + "; expected one of " + list);
}

// Call this after every known member has been looked up, optional ones included, or they are
// reported as unknown. It covers this object's own members only; nested objects need their own
// call.
void JsonField::RejectUnreadMembers() const {
    if (value_ == nullptr || !value_->is_object()) {
        return;
    }
    for (const auto& member : value_->items()) {
        if (asset_->read_.count(&member.value()) == 0) {
            // This field exists only to carry the member's path: an unread "sped" in "rows[3]" is
            // reported at "rows[3].sped".
            JsonField(asset_, &member.value(),
                      path_.empty() ? member.key() : path_ + "." + member.key(), false)
                .Fail("is not a known field");
        }
    }
}

void JsonField::Fail(std::string reason) const {
    asset_->Record(path_, std::move(reason));
}

// --- JsonAsset -----------------------------------------------------------------------------------

JsonAsset JsonAsset::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::Files::ReadAllText(file);
    if (!text) {
        JsonAsset asset(file.string());
        // The empty field path marks a problem of the whole file.
        asset.Record("", engine::Files::Exists(file) ? "cannot be read" : "does not exist");
        return asset;
    }
    return Parse(*text, file.string());
}

JsonAsset JsonAsset::Parse(std::string_view text, std::string fileName) {
    JsonAsset asset(std::move(fileName));
    // Without exceptions a failed parse gives a discarded value, which says nothing of the cause;
    // hence the second pass with the locator.
    asset.document_ = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (asset.document_.is_discarded()) {
        ErrorLocator locator;
        json::sax_parse(text, &locator);
        asset.Record("", "is not valid JSON: " + locator.message);
        asset.document_ = nullptr;
    } else {
        // A file holding just null parses well, so this flag, not the document's value, tells Root
        // whether there is anything to read.
        asset.parsed_ = true;
    }
    return asset;
}

JsonField JsonAsset::Root() {
    // After a failed load the root is absent and quiet, so reading through it adds no "is missing"
    // to the file's one problem. Fields keep a pointer to this asset, so it must stay in place
    // while they are used.
    return JsonField(this, parsed_ ? &document_ : nullptr, "", !parsed_);
}

void JsonAsset::Record(const std::string& field, std::string reason) {
    // The first problem of a path wins. If the root is an array, looking up two keys fails twice
    // at the empty path but leaves one entry.
    for (const AssetError& error : errors_) {
        if (error.field == field) {
            return;
        }
    }
    errors_.push_back({file_, field, std::move(reason)});
}

}  // namespace content
