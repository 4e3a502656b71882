#pragma once
// Helpers for the kit's checker and logger tests: the text a call throws, and a component pair
// whose declared and dynamic type names differ.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

namespace kittest {

// The message of the engine::Exception that `call` throws; "(no throw)" when it returns, and the
// type's name when it throws anything else (a subclass included).
inline std::string ThrownText(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        if (typeid(error) != typeid(engine::Exception)) {
            return std::string("(threw ") + typeid(error).name() + ")";
        }
        return error.what();
    }
    return "(no throw)";
}

// The kit's console text for one message, without objects: intro, message, then the instructive
// text after a blank line when there is one.
inline std::string ConsoleText(const std::string& message, const std::string& instructive = "") {
    std::string text = "Torvane Console:\n" + message + "\n";
    if (!instructive.empty()) {
        text += "\n" + instructive + "\n";
    }
    return text;
}

class BaseGun : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Kit.BaseGun")
};

class Shotgun final : public BaseGun {
public:
    ENGINE_TYPE_NAME("Test.Kit.Shotgun")
};

}  // namespace kittest
