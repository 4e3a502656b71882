#pragma once
// Throwing check that an engine object is there (not null, not destroyed). It throws through
// Console::Logger::ThrowException and never logs; the engine logs what escapes its callback.

#include <string_view>

#include "engine/core/Component.h"
#include "kit/general/console/Logger.h"

namespace Torvane::Utilities::General::ErrorChecking {

class ObjectChecker {
public:
    ObjectChecker() = delete;

    // Message: informativeText when not empty, else "Object cannot be NULL.".
    template <class T = engine::Component>
    static void ThrowIfNull(const engine::Object* objectToCheck,
                            std::string_view informativeText = "",
                            std::string_view instructiveText = "",
                            const engine::Object* sourceObject = nullptr,
                            const T* component = nullptr) {
        if (!engine::IsAlive(objectToCheck)) {
            Console::Logger::ThrowException<T>(informativeText.empty()
                                                   ? std::string_view("Object cannot be NULL.")
                                                   : informativeText,
                                               instructiveText, sourceObject, component);
        }
    }
    // Message: "Object '<objectName>' cannot be NULL.".
    template <class T = engine::Component>
    static void ThrowIfNull(std::string_view objectName, const engine::Object* objectToCheck,
                            std::string_view instructiveText = "",
                            const engine::Object* sourceObject = nullptr,
                            const T* component = nullptr) {
        if (!engine::IsAlive(objectToCheck)) {
            Console::Logger::ThrowException<T>(
                "Object '" + std::string(objectName) + "' cannot be NULL.", instructiveText,
                sourceObject, component);
        }
    }
};

}  // namespace Torvane::Utilities::General::ErrorChecking
