/*
 * Keeps an image's fill settings consistent: both the method and the origin setter consult
 * Accepts, one by falling back to a usable edge and the other by refusing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

bool Image::Accepts(FillMethod method, FillOrigin origin) {
    switch (method) {
        case FillMethod::Horizontal:
            return origin == FillOrigin::Left || origin == FillOrigin::Right;
        case FillMethod::Vertical:
            return origin == FillOrigin::Bottom || origin == FillOrigin::Top;
        case FillMethod::None:
        case FillMethod::Radial360:
            return true;
    }
    return false;
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    // Going from Radial360 at Top to Vertical keeps Top, while going to Horizontal falls back to
    // Left. Set the method before the origin, since Top is refused while the method is Horizontal.
    if (!Accepts(method, fillOrigin_)) {
        fillOrigin_ = method == FillMethod::Vertical ? FillOrigin::Bottom : FillOrigin::Left;
    }
}

void Image::SetFillOrigin(FillOrigin origin) {
    if (!Accepts(fillMethod_, origin)) {
        throw ArgumentError("Image::SetFillOrigin: the fill method cannot start from that edge");
    }
    fillOrigin_ = origin;
}

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, as its comparisons are all false; infinities are clamped
    // to 0 or 1.
    if (std::isnan(amount)) {
        throw ArgumentError("Image::SetFillAmount: amount is not a number");
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
