/*
 * Turns the name into a layer number, then a one-bit mask: layer 13 gives 8192.
 */
#include "framework/util/LayerDescriptor.h"

int LayerDescriptor::GetLayer() const {
    return engine::LayerSettings::Current().NameToLayer(name_);
}

engine::LayerMask LayerDescriptor::GetMask() const {
    const int layer = GetLayer();
    return layer < 0 ? 0u : engine::LayerMask{1} << layer;
}
