#pragma once
// The kit's console: every message the kit logs or throws about its configuration is built here,
// under the "Torvane Console:" intro, from
//  - an informative text (what is wrong) and an instructive text (what to fix); empty is absent;
//  - an optional source object (scene object, configuration asset or other engine object), named
//    with its kind and used as the log entry's context;
//  - an optional component, of which the DECLARED type T is named (not the object's own class).
// A null or destroyed object or component counts as absent.
//
//     Logger::ThrowException("At least one weapon must be enabled.", "Check the collection.");

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Torvane::Utilities::General::Console {

class Logger {
public:
    Logger() = default;

    static inline const std::string LogIntro = "Torvane Console:";

    // Logs the text at information level.
    template <class T = engine::Component>
    static void LogMessage(std::string_view informativeText, std::string_view instructiveText = "",
                           const engine::Object* sourceObject = nullptr,
                           const T* component = nullptr) {
        Write(engine::LogLevel::Info,
              GenerateText<T>(informativeText, instructiveText, sourceObject, component),
              sourceObject);
    }
    // Logs the text at warning level.
    template <class T = engine::Component>
    static void LogWarning(std::string_view informativeText, std::string_view instructiveText = "",
                           const engine::Object* sourceObject = nullptr,
                           const T* component = nullptr) {
        Write(engine::LogLevel::Warning,
              GenerateText<T>(informativeText, instructiveText, sourceObject, component),
              sourceObject);
    }
    // Throws engine::Exception (the project's base type, no subclass) with the text.
    template <class T = engine::Component>
    [[noreturn]] static void ThrowException(std::string_view informativeText,
                                            std::string_view instructiveText = "",
                                            const engine::Object* sourceObject = nullptr,
                                            const T* component = nullptr) {
        throw engine::Exception(
            GenerateText<T>(informativeText, instructiveText, sourceObject, component));
    }

private:
    template <class T>
    static std::string GenerateText(std::string_view informativeText,
                                    std::string_view instructiveText,
                                    const engine::Object* sourceObject, const T* component) {
        std::optional<std::string_view> componentType;
        if (component != nullptr && !static_cast<const engine::Object*>(component)->IsDestroyed()) {
            componentType = T::StaticTypeName();
        }
        return GenerateText(informativeText, instructiveText, sourceObject, componentType);
    }
    // The text: intro; the source object's kind label and name; "Component: " and the type name;
    // then the two texts (see Logger.cpp for the exact line layout).
    static std::string GenerateText(std::string_view informativeText,
                                    std::string_view instructiveText,
                                    const engine::Object* sourceObject,
                                    std::optional<std::string_view> componentType);
    static void Write(engine::LogLevel level, const std::string& text,
                      const engine::Object* sourceObject);
};

}  // namespace Torvane::Utilities::General::Console
