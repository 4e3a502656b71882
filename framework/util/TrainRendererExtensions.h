#pragma once
// Helpers for trail renderers.

namespace engine {
class Component;
class TrailRenderer;
}  // namespace engine

class TrainRendererExtensions {
public:
    TrainRendererExtensions() = delete;

    // Empties the trail without a streak from its old points: a routine on `instance` sets the
    // trail's time to 0, so this frame's late update drops every point, and puts the time back at
    // the end of the frame. A trail destroyed meanwhile is left alone. ArgumentError for a null
    // trail or host, MissingReferenceError for a destroyed one.
    static void Reset(engine::TrailRenderer* trail, engine::Component* instance);
};
