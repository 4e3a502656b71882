/*
 * Keeps a material's floats and colours in two maps, with each name in at most one of them. The
 * setters hold that rule by erasing the name from the other map before storing. The getters look
 * only in their own kind's map and fall back to zeros with a warning.
 */
#include "engine/render/Material.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Checked(std::string_view property) {
    if (property.empty()) {
        throw ArgumentError("a material property needs a name");
    }
    return std::string(property);
}

}  // namespace

Material::Material(std::string name) {
    SetName(std::move(name));
}

void Material::SetFloat(std::string_view property, float value) {
    std::string name = Checked(property);
    // Must come before the insert, which moves name away.
    colors_.erase(name);
    floats_.insert_or_assign(std::move(name), value);
}

float Material::GetFloat(std::string_view property) const {
    // The maps use std::less<>, so a string_view is looked up without building a string.
    if (auto it = floats_.find(property); it != floats_.end()) {
        return it->second;
    }
    WarnMissing(property, "float");
    return 0.0f;
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
    std::string name = Checked(property);
    floats_.erase(name);
    colors_.insert_or_assign(std::move(name), color);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (auto it = colors_.find(property); it != colors_.end()) {
        return it->second;
    }
    WarnMissing(property, "colour");
    return glm::vec4(0.0f);
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.contains(property) || colors_.contains(property);
}

void Material::WarnMissing(std::string_view property, const char* kind) const {
    Log::Warning("Material '" + GetNameUnchecked() + "' has no " + kind + " property '" +
                     std::string(property) + "'",
                 this);
}

}  // namespace engine
