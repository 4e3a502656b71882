#pragma once
// One physics layer as code names it. Only the name is fixed here; the number behind it belongs
// to the project's layer settings, so it is looked up on every call and follows any renaming.

#include <string_view>

#include "engine/physics/LayerSettings.h"

class LayerDescriptor {
public:
    constexpr explicit LayerDescriptor(std::string_view name) : name_(name) {}

    constexpr std::string_view GetName() const { return name_; }
    // The layer number in the current runtime's layer settings, or -1 when no layer has the name.
    int GetLayer() const;
    // The mask of this one layer, or 0 when no layer has the name.
    engine::LayerMask GetMask() const;

private:
    std::string_view name_;
};
