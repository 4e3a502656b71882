#pragma once
// A console logger with coloured prefixes (rich-text colour tags) for errors, warnings and
// successes. Its output step is deliberately empty: every Log* call builds its prefix and then
// writes nothing, so the calls can stay in code without reaching the engine log.

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
class Object;
}  // namespace engine

class Logger {
public:
    Logger() = delete;

    // "<color=" + color + ">" + myStr + "</color>".
    static std::string Color(std::string_view myStr, std::string_view color);

    // Info level, no prefix. Writes nothing.
    template <class... Msg>
    static void Log(const engine::Object* myObj, const Msg&... msg) {
        DoLog(&engine::Log::Info, "", myObj, msg...);
    }
    // Error level, prefix "<!>" in red. Writes nothing.
    template <class... Msg>
    static void LogError(const engine::Object* myObj, const Msg&... msg) {
        DoLog(&engine::Log::Error, Color("<!>", "red"), myObj, msg...);
    }
    // Warning level, prefix "⚠️" in yellow. Writes nothing.
    template <class... Msg>
    static void LogWarning(const engine::Object* myObj, const Msg&... msg) {
        DoLog(&engine::Log::Warning, Color("⚠️", "yellow"), myObj, msg...);
    }
    // Info level, prefix "☻" in green. Writes nothing.
    template <class... Msg>
    static void LogSuccess(const engine::Object* myObj, const Msg&... msg) {
        DoLog(&engine::Log::Info, Color("☻", "green"), myObj, msg...);
    }

private:
    using LogFunction = void (*)(std::string_view message, const engine::Object* context);

    // The output step, empty on purpose (see the top of this file).
    template <class... Msg>
    static void DoLog(LogFunction, std::string_view, const engine::Object*, const Msg&...) {}
};
