#pragma once
// Full dotted type names, as the game's messages print them ("Vorn.Prefab.Manager.PrefabManager").
// Each component or asset class states its own with ENGINE_TYPE_NAME; the macro gives both the
// static name (for templates that only know the type) and the virtual one (for a live object).
// On a component class it also lets the engine see, at compile time, which per-frame hooks the
// class overrides (engine::FrameHookAccess), so the frame passes visit only the classes that do.

#include <string_view>

namespace engine {
struct FrameHookAccess;
}  // namespace engine

// The macro declares its two members (and the friend) in whatever access section it sits in and
// leaves that access as it found it; place it under `public:` in a class (a struct is public
// already).
#define ENGINE_TYPE_NAME(dotted)                         \
    static constexpr std::string_view StaticTypeName() { \
        return dotted;                                   \
    }                                                    \
    std::string_view TypeName() const override {         \
        return StaticTypeName();                         \
    }                                                    \
    friend struct ::engine::FrameHookAccess;
