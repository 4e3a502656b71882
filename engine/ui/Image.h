#pragma once
// A picture on the UI: a sprite named by its resource name, tinted by the graphic's colour, and
// optionally drawn only in part (a fill) for bars, timers and stars.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// How a filled image reveals itself as its fill amount grows from 0 to 1.
enum class FillMethod {
    None,        // drawn whole; the fill amount is ignored
    Horizontal,  // a bar growing from the left or right edge
    Vertical,    // a bar growing from the bottom or top edge
    Radial360,   // a pie sweeping a full turn from the origin edge's middle
};

// The edge a fill starts from. Horizontal takes Left or Right, Vertical Bottom or Top, Radial360
// any of the four.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image final : public Graphic {
public:
    ENGINE_TYPE_NAME("Engine.Image")

    std::string sprite;  // resource name of the sprite; empty draws a plain rectangle

    FillMethod GetFillMethod() const { return fillMethod_; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    // ArgumentError for an origin the method cannot start from; switching the method to one that
    // cannot use the current origin resets the origin to the method's first.
    void SetFillMethod(FillMethod method);
    void SetFillOrigin(FillOrigin origin);
    // Radial fills sweep clockwise unless this is cleared.
    bool fillClockwise = true;

    float GetFillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; ArgumentError when not a number.
    void SetFillAmount(float amount);

private:
    static bool Accepts(FillMethod method, FillOrigin origin);

    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
