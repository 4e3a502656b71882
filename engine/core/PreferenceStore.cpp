/*
 * Keeps typed key-value preferences in memory and mirrors them to a JSON file. The first lookup or
 * change loads the file through Loaded; later ones work on memory alone, and changes reach the
 * disk only when Save is called. Members that Decode does not understand go to a second store and
 * are merged back on saving, while a file damaged as a whole is moved aside. The state is a single
 * static without a lock, so calls must not overlap.
 */
#include "engine/core/PreferenceStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// A key sits in entries or in foreign, not in both: Load files each member under one of them, and
// Set removes the foreign one when it adds an entry.
struct StoreState {
    bool loaded = false;
    bool dirty = false;
    // Set when a damaged file could not be moved out of the way: saving would destroy it.
    bool saveBlocked = false;
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> entries;
    // Members of a shape this build does not understand, kept to be written back as they were.
    Json foreign = Json::object();
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Parses only to learn why a text is not JSON; the message carries line and column.
class ErrorReader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        message = e.what();
        return false;
    }
    std::string message = "not valid JSON";
};

// Load parses without exceptions, which yields a discarded value and no reason, so the text is
// parsed a second time for the message.
std::string WhyNotJson(const std::string& text) {
    ErrorReader reader;
    Json::sax_parse(text, &reader);
    return reader.message;
}

// JSON has no literal for NaN or the infinities, so they travel as strings. Other floats widen to
// double without loss and narrow back to the same value.
Json EncodeFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return static_cast<double>(value);
}

std::optional<float> DecodeFloat(const Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return NAN;
        }
        if (text == "Infinity") {
            return INFINITY;
        }
        if (text == "-Infinity") {
            return -INFINITY;
        }
        return std::nullopt;
    }
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Tested before narrowing, since converting a double beyond float range is undefined: 1e39 is
    // refused, as FLT_MAX is about 3.4e38.
    if (std::abs(number) > FLT_MAX) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

Json Encode(const Value& value) {
    // The type tag tells apart values that look alike in JSON: a float NaN and the string
    // preference "NaN" both have the value "NaN".
    if (const int* i = std::get_if<int>(&value)) {
        return {{"type", "int"}, {"value", *i}};
    }
    if (const float* f = std::get_if<float>(&value)) {
        return {{"type", "float"}, {"value", EncodeFloat(*f)}};
    }
    return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

// Returns the value, or a reason the member was not understood.
std::variant<Value, std::string> Decode(const Json& member) {
    // Exactly two members are required because Encode writes only these two; a third would be lost
    // on the next save if the member were accepted.
    if (!member.is_object() || member.size() != 2 || !member.contains("type") ||
        !member.contains("value") || !member["type"].is_string()) {
        return std::string("expected {\"type\": ..., \"value\": ...}");
    }
    const std::string& type = member["type"].get_ref<const std::string&>();
    const Json& value = member["value"];
    if (type == "int") {
        // Unsigned is checked on its own: reading a large one as signed would wrap.
        if (value.is_number_unsigned()) {
            // The parser stores whole numbers without a minus sign as unsigned, so 3000000000
            // comes here and exceeds INT_MAX (2147483647), while -5 takes the signed branch and
            // 3.0, a float, is rejected below.
            const uint64_t n = value.get<uint64_t>();
            if (n <= static_cast<uint64_t>(INT_MAX)) {
                return Value(static_cast<int>(n));
            }
        } else if (value.is_number_integer()) {
            const int64_t n = value.get<int64_t>();
            if (n >= INT_MIN && n <= INT_MAX) {
                return Value(static_cast<int>(n));
            }
        } else {
            return std::string("int value is not a whole number");
        }
        return std::string("int value out of range");
    }
    if (type == "float") {
        if (std::optional<float> f = DecodeFloat(value)) {
            return Value(*f);
        }
        return std::string("float value is not a number in float range");
    }
    if (type == "string") {
        if (value.is_string()) {
            return Value(value.get<std::string>());
        }
        return std::string("string value is not a string");
    }
    return "unknown type \"" + type + "\"";
}

void SetAside(StoreState& state, const std::string& reason) {
    std::filesystem::path aside = state.file;
    aside += ".corrupt";
    Log::Error("PreferenceStore: '" + state.file.string() + "' is damaged (" + reason +
               "); starting with empty preferences and keeping the file as '" + aside.string() +
               "'");
    if (!Files::MoveAside(state.file, aside)) {
        state.saveBlocked = true;
        Log::Error("PreferenceStore: preferences will not be saved, so that '" +
                   state.file.string() + "' is not overwritten");
    }
}

void Load(StoreState& state) {
    // Starting from a fresh state drops unsaved changes and lifts an earlier save block.
    state = StoreState{};
    // Set before reading, so that a missing or damaged file is not tried again on each access.
    state.loaded = true;
    state.file = PreferenceStore::FilePath();
    if (!Files::Exists(state.file)) {
        return;
    }
    const std::optional<std::string> text = Files::ReadAllText(state.file);
    if (!text) {
        SetAside(state, "it could not be read");
        return;
    }
    // Copying or writing a value recurses once a level, so a file nested deep enough would
    // overflow the stack on every start; the parse keeps nothing below this depth.
    constexpr int kMaxDepth = 64;
    bool tooDeep = false;
    const Json root = Json::parse(
        *text,
        [&tooDeep](int depth, Json::parse_event_t, Json&) {
            tooDeep |= depth > kMaxDepth;
            return depth <= kMaxDepth;
        },
        false);
    if (root.is_discarded()) {
        SetAside(state, WhyNotJson(*text));
        return;
    }
    // The parse drops what lies too deep and can still return a valid root, so the flag is the
    // only sign of it; without this check a save would write the file back without those parts.
    if (tooDeep) {
        SetAside(state, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    if (!root.is_object()) {
        SetAside(state, std::string("expected a JSON object, found ") + root.type_name());
        return;
    }
    for (const auto& [key, member] : root.items()) {
        auto decoded = Decode(member);
        if (auto* value = std::get_if<Value>(&decoded)) {
            state.entries.emplace(key, std::move(*value));
        } else {
            Log::Warning("PreferenceStore: skipping key '" + key + "' in '" + state.file.string() +
                         "': " + std::get<std::string>(decoded) + "; it is kept in the file as is");
            state.foreign[key] = member;
        }
    }
}

StoreState& Loaded() {
    StoreState& state = State();
    if (!state.loaded) {
        Load(state);
    }
    return state;
}

// Null when the key has no entry or holds another type, so GetInt on a stored float returns the
// default. The pointer leads into the map; the getters copy the value out at once, before a change
// could invalidate it.
template <class T>
const T* Find(std::string_view key) {
    StoreState& state = Loaded();
    const auto it = state.entries.find(key);
    return it == state.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value) {
    StoreState& state = Loaded();
    const auto it = state.entries.find(key);
    if (it != state.entries.end()) {
        // An equal value does not mark the store dirty, which spares a write. The comparison
        // includes the type, so float 1 over int 1 counts as a change, and so does NaN over NaN.
        if (it->second == value) {
            return;
        }
        it->second = std::move(value);
    } else {
        state.entries.emplace(std::string(key), std::move(value));
        state.foreign.erase(std::string(key));
    }
    state.dirty = true;
}

}  // namespace

std::filesystem::path PreferenceStore::FilePath() {
    return DataFolder::Path() / "preferences.json";
}

int PreferenceStore::GetInt(std::string_view key, int def) {
    const int* value = Find<int>(key);
    return value ? *value : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) {
    const float* value = Find<float>(key);
    return value ? *value : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : def;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// A member kept in foreign counts as absent here, though DeleteKey can remove it.
bool PreferenceStore::HasKey(std::string_view key) {
    const StoreState& state = Loaded();
    return state.entries.find(key) != state.entries.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    StoreState& state = Loaded();
    const auto it = state.entries.find(key);
    if (it != state.entries.end()) {
        state.entries.erase(it);
        state.dirty = true;
    } else if (state.foreign.erase(std::string(key)) > 0) {
        state.dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    StoreState& state = Loaded();
    if (!state.entries.empty() || !state.foreign.empty()) {
        state.entries.clear();
        state.foreign = Json::object();
        state.dirty = true;
    }
}

// Looks at State rather than Loaded: if nothing was loaded there is nothing to write, and no file
// is read to find that out.
bool PreferenceStore::Save() {
    StoreState& state = State();
    if (!state.loaded || !state.dirty) {
        return true;
    }
    if (state.saveBlocked) {
        Log::Error("PreferenceStore: not saving over the damaged '" + state.file.string() + "'");
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder = state.file.parent_path();
    // create_directories also returns false when the folder already exists, so only the error code
    // marks a failure.
    if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
        Log::Error("PreferenceStore: could not create '" + folder.string() +
                   "': " + error.message());
        return false;
    }
    Json root = state.foreign;
    for (const auto& [key, value] : state.entries) {
        root[key] = Encode(value);
    }
    // With replace, a string that is not valid UTF-8 is written with replacement characters
    // instead of making dump throw.
    const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // On failure dirty stays set, so a later Save tries again.
    if (!Files::WriteAtomic(state.file, std::string_view(text))) {
        return false;
    }
    state.dirty = false;
    return true;
}

void PreferenceStore::Reload() {
    Load(State());
}

// Forgets everything without writing; the next lookup or change works out the path and loads
// again.
void PreferenceStore::Reset() {
    State() = StoreState{};
}

}  // namespace engine
