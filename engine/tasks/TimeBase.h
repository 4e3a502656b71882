#pragma once
// Which clock a wait counts in.

namespace engine {

enum class TimeBase {
    Scaled,  // game time: frozen while the time scale is 0
    Real,    // unscaled time: what the frame driver passes to Step
};

}  // namespace engine
