#pragma once
// Stores any plain record as an encrypted text file in the data folder and reads it back.
//
// A save is "<data folder>/<name>.json": one line of Base64 text holding the record's JSON
// object encrypted by AesOperation (the record maps to JSON through its nlohmann to_json and
// from_json). The file is replaced atomically, so an interrupted save keeps the previous one.
// Numbers reach the record through its from_json: an integer field that may meet a float should
// read it through ClampCast, as a plain conversion of an out-of-range value is undefined.
//
// Failures: a name that is not a plain file name and a key of the wrong length are
// ArgumentErrors, raised before any file is touched. A file that cannot be decrypted raises
// DecryptionError, one that cannot be written or read or does not hold a T raises SaveFileError;
// each message names the file and the cause and never holds the decrypted text. Then no event is
// raised, nothing is loaded and the file is left as it was. The helper logs its outcomes at error
// level, as the other save code of the game does.
//
// Saving and loading run on the caller's thread and block it; the events may be subscribed to and
// unsubscribed from on any thread, and their handlers run on the thread that saved or loaded.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"

// A save file, or the helper's settings file, could not be written, read or understood. The
// message names the file and the cause.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveSystem;

// A list of handlers that any thread may change. Raising calls the list as it stood when the
// raise began, outside the lock, so a handler may subscribe, unsubscribe, save or load; one
// that throws is logged and the others still run.
template <class... Args>
class SaveSystemEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id for Unsubscribe; ArgumentError for an empty handler.
    std::uint64_t Subscribe(Handler handler) {
        if (!handler) {
            throw engine::ArgumentError("SaveSystem: an event handler must not be empty");
        }
        auto entry = std::make_shared<const Handler>(std::move(handler));
        std::lock_guard<std::mutex> lock(mutex_);
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back({++lastId_, std::move(entry)});
        list_ = std::move(next);
        return lastId_;
    }
    // An unknown id does nothing. A raise already under way may still call the handler.
    void Unsubscribe(std::uint64_t id) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!list_) {
            return;
        }
        auto next = std::make_shared<List>();
        for (const Entry& entry : *list_) {
            if (entry.id != id) {
                next->push_back(entry);
            }
        }
        list_ = std::move(next);
    }
    int SubscriberCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return list_ ? static_cast<int>(list_->size()) : 0;
    }

private:
    friend class SaveSystem;

    struct Entry {
        std::uint64_t id;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    void Raise(const Args&... args) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            list = list_;
        }
        if (!list) {
            return;
        }
        for (const Entry& entry : *list) {
            engine::InvokeGuarded(nullptr, [&entry, &args...] { (*entry.handler)(args...); });
        }
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    std::uint64_t lastId_ = 0;
};

class SaveSystem {
public:
    SaveSystem() = delete;

    // Raised once after each successful save, never after a failed one.
    static inline SaveSystemEvent<> GameDataSaved;
    // Raised once after each successful load with a copy of the loaded record (an std::any
    // holding the T the load asked for), never after a failed one.
    static inline SaveSystemEvent<const std::any&> GameDataLoaded;

    // The default key text: 32 lowercase hexadecimal characters kept in the helper's settings
    // file (see SaveSystemSettings), made from a cryptographic random draw at first use.
    // SaveFileError when that file is damaged.
    static std::string DEFAULT_SECRET_KEY();

    // "<data folder>/<name>.json". ArgumentError unless name is a plain file name: not empty,
    // not "." or "..", and without '/', '\\' or a NUL character.
    static std::string PathFor(std::string_view name);

    // Writes the record under saveName with the key; true once the file is in place, false (with
    // an error logged) if it is missing right after the write. Raises as the header says.
    template <class T>
    static bool SaveGame(std::string_view saveName, const T& serializableObject,
                         std::string_view secretKey) {
        const std::string path = CheckedPath(saveName, secretKey);
        std::string json;
        try {
            json = nlohmann::json(serializableObject).dump();
        } catch (const nlohmann::json::exception& error) {
            throw SaveFileError(path + ": the record cannot be written as JSON: " + error.what());
        }
        return WriteSave(path, json, secretKey);
    }

    // Reads the record saved under loadName into serializableObject, which is empty unless the
    // load succeeds. False (logged) when there is no such file. Raises as the header says.
    template <class T>
    static bool LoadGame(std::string_view loadName, std::optional<T>& serializableObject,
                         std::string_view secretKey) {
        serializableObject.reset();
        const std::string path = CheckedPath(loadName, secretKey);
        std::optional<nlohmann::json> json = ReadSave(path, secretKey);
        if (!json) {
            return false;
        }
        serializableObject.emplace(ToRecord<T>(path, *json));
        AnnounceLoaded(loadName, std::any(*serializableObject));
        return true;
    }

    // The same load, keeping only the result and the event.
    template <class T>
    static bool LoadGame(std::string_view loadName, std::string_view secretKey) {
        const std::string path = CheckedPath(loadName, secretKey);
        std::optional<nlohmann::json> json = ReadSave(path, secretKey);
        if (!json) {
            return false;
        }
        AnnounceLoaded(loadName, std::any(ToRecord<T>(path, *json)));
        return true;
    }

private:
    // PathFor(name), once the key's length is checked too.
    static std::string CheckedPath(std::string_view name, std::string_view secretKey);
    // Encrypts and writes json at path, then checks, logs and announces.
    static bool WriteSave(const std::string& path, const std::string& json,
                          std::string_view secretKey);
    // The decrypted JSON of the file at path; nothing (logged) when there is no file.
    static std::optional<nlohmann::json> ReadSave(const std::string& path,
                                                  std::string_view secretKey);
    // Logs the load and raises GameDataLoaded.
    static void AnnounceLoaded(std::string_view loadName, const std::any& loaded);
    [[noreturn]] static void ThrowNotARecord(const std::string& path, const std::string& why);

    template <class T>
    static T ToRecord(const std::string& path, const nlohmann::json& json) {
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception& error) {
            ThrowNotARecord(path, error.what());
        }
    }
};
