/*
 * Stores overrides in three maps by kind, with each name in at most one of them. Every setter
 * takes the same steps: Checked refuses an empty name, Forget removes the name from all three
 * maps, then the value goes in. The getters return zeros or null without a warning, so only the
 * Has calls tell an absent override from one set to such a value.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/core/Errors.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::string Checked(std::string_view property) {
    if (property.empty()) {
        throw ArgumentError("a material property override needs a name");
    }
    return std::string(property);
}

}  // namespace

void MaterialPropertyBlock::Forget(const std::string& property) {
    colors_.erase(property);
    floats_.erase(property);
    textures_.erase(property);
}

void MaterialPropertyBlock::SetColor(std::string_view property, const glm::vec4& color) {
    std::string name = Checked(property);
    Forget(name);
    // emplace keeps an entry that already exists, so the new value is stored only because Forget
    // has just removed the name.
    colors_.emplace(std::move(name), color);
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float value) {
    std::string name = Checked(property);
    Forget(name);
    floats_.emplace(std::move(name), value);
}

void MaterialPropertyBlock::SetTexture(std::string_view property,
                                       std::shared_ptr<Texture> texture) {
    std::string name = Checked(property);
    Forget(name);
    // A null texture still gets an entry: HasTexture is then true and IsEmpty false, though
    // GetTexture returns nullptr just as it does for a missing name.
    textures_.emplace(std::move(name), std::move(texture));
}

bool MaterialPropertyBlock::HasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

bool MaterialPropertyBlock::HasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

bool MaterialPropertyBlock::HasTexture(std::string_view property) const {
    return textures_.find(property) != textures_.end();
}

glm::vec4 MaterialPropertyBlock::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it != colors_.end() ? it->second : glm::vec4(0.0f);
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it != textures_.end() ? it->second : nullptr;
}

bool MaterialPropertyBlock::IsEmpty() const {
    return colors_.empty() && floats_.empty() && textures_.empty();
}

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

}  // namespace engine
