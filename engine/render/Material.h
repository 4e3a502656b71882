#pragma once
// A material asset: named float and colour properties that the renderer's shaders read ("_Color",
// "_Rotation" of a sky). Assets are shared: make them with std::make_shared; a change is seen by
// everything that draws with the material. Copying makes a separate material with the same values.

#include <map>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class Material final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.Material")

    explicit Material(std::string name);

    // Adds or changes the property; an empty name raises ArgumentError. A name holds one kind of
    // value: setting a float where a colour was replaces the colour, and the other way round.
    void SetFloat(std::string_view property, float value);
    // A property the material lacks (or holds as a colour) logs a warning naming it and reads 0.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& color);
    // A property the material lacks (or holds as a float) logs a warning naming it and reads
    // transparent black.
    glm::vec4 GetColor(std::string_view property) const;
    // True when the material holds the property, as a float or a colour.
    bool HasProperty(std::string_view property) const;

private:
    void WarnMissing(std::string_view property, const char* kind) const;

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace engine
