#pragma once
// The project's 32 physics layers: their names, layer masks built from names, and the matrix of
// layer pairs that do not collide. Content fills the names; the defaults are the game's own table
// ("NonPlayer" at 13, the damage layer of the ducks). Each runtime's physics system owns one set.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Bit n stands for layer n.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// The layer that queries skip unless their mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast": what ray and cast queries hit unless told otherwise.
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class LayerSettings {
public:
    // The game's table of names; every pair of layers collides.
    LayerSettings();

    // The current runtime's settings (owned by its physics system, added on first use).
    static LayerSettings& Current();

    // The layer with that name, or -1 when no layer has it (the empty name never matches).
    int NameToLayer(std::string_view name) const;
    // The layer's name, empty for an unnamed layer. Raises ArgumentError outside 0..31.
    const std::string& LayerToName(int layer) const;
    // Names (or clears, with "") a layer. Raises ArgumentError outside 0..31 or when another
    // layer already has the name.
    void SetLayerName(int layer, std::string name);

    // The mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    // Switches contacts between the two layers off (or back on), both ways. Raises ArgumentError
    // outside 0..31. Pairs already touching end with their exit messages at the next fixed step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The layers that `layer` collides with.
    LayerMask GetCollisionMask(int layer) const;

    // Bumped by every change of the matrix, so the physics system knows when to refilter.
    unsigned GetRevision() const { return revision_; }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<LayerMask, kLayerCount> collides_;
    unsigned revision_ = 0;
};

}  // namespace engine
