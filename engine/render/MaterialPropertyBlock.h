#pragma once
// Per-renderer overrides of material properties ("_Color", "_MainTex"): a renderer draws with its
// materials' values except where its block names the property, so changing one renderer's colour
// leaves the shared material, and every other renderer using it, as they were. A plain value:
// Renderer::GetPropertyBlock copies the renderer's block out, SetPropertyBlock copies one in.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

class Texture;

class MaterialPropertyBlock {
public:
    // Each name holds one kind of value: setting one kind replaces another kind under that name.
    // An empty name raises ArgumentError. Colours are RGBA.
    void SetColor(std::string_view property, const glm::vec4& color);
    void SetFloat(std::string_view property, float value);
    // The texture is shared, not copied; nullptr is a valid override (draw without a texture).
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);

    // Whether the block overrides the property with that kind of value.
    bool HasColor(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    // The override, or transparent black / 0 / nullptr when the block holds none of that kind.
    glm::vec4 GetColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;

    // No overrides at all.
    bool IsEmpty() const;
    void Clear();

private:
    void Forget(const std::string& property);

    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
