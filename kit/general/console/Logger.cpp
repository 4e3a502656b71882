/*
 * Builds the console text shared by logged and thrown messages, and passes logged ones to the
 * engine log.
 */
#include "kit/general/console/Logger.h"

#include "engine/core/GameObject.h"
#include "framework/data/CustomScriptableObject.h"

namespace Torvane::Utilities::General::Console {

namespace {

// Tests the dynamic type, so derived classes get their base's label; anything else falls back to
// "Object: ".
std::string_view KindLabel(const engine::Object& object) {
    if (dynamic_cast<const engine::GameObject*>(&object) != nullptr) {
        return "GameObject: ";
    }
    if (dynamic_cast<const CustomScriptableObject*>(&object) != nullptr) {
        return "ScriptableObject: ";
    }
    return "Object: ";
}

}  // namespace

// Each part ends its own line, so absent parts leave no gap: with only the informative text "Bad"
// the result is the intro line followed directly by "Bad".
std::string Logger::GenerateText(std::string_view informativeText, std::string_view instructiveText,
                                 const engine::Object* sourceObject,
                                 std::optional<std::string_view> componentType) {
    const bool hasSource = engine::IsAlive(sourceObject);
    std::string text = LogIntro + "\n";
    if (hasSource) {
        text.append(KindLabel(*sourceObject)).append(sourceObject->GetName()).append("\n");
    }
    if (componentType) {
        text.append("Component: ").append(*componentType).append("\n");
    }
    if (!informativeText.empty()) {
        // A blank line parts the message from the object lines above it, when there are any.
        if (hasSource || componentType) {
            text.append("\n");
        }
        text.append(informativeText).append("\n");
    }
    // The blank line is unconditional here, so it follows the intro even when no other part is
    // present.
    if (!instructiveText.empty()) {
        text.append("\n").append(instructiveText).append("\n");
    }
    return text;
}

void Logger::Write(engine::LogLevel level, const std::string& text,
                   const engine::Object* sourceObject) {
    // A destroyed source is swapped for null, so the log gets no dead object as context.
    engine::Log::Write(level, text, engine::IsAlive(sourceObject) ? sourceObject : nullptr);
}

}  // namespace Torvane::Utilities::General::Console
