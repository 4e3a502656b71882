#pragma once
// Tweens of UI properties on the tween engine (engine/tween/Tweens.h): each returns the builder, so
// the caller chains ease, delay, real time and callbacks as for any tween. The widget (or camera)
// is the tween's target: destroying it drops the tween and Tweens::Kill(widget) stops it.
// Null targets raise ArgumentError.

#include <string>
#include <string_view>

#include "engine/tween/Tween.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class Label;
class RectTransform;

class UiTweens {
public:
    // A canvas group's alpha.
    static TweenBuilder Fade(CanvasGroup* group, float endAlpha, float duration);
    // The alpha of a graphic's colour (labels, images).
    static TweenBuilder Fade(Graphic* graphic, float endAlpha, float duration);
    static TweenBuilder FillAmount(Image* image, float end, float duration);
    // One coordinate of the anchored position; the other is left as it is each frame.
    static TweenBuilder AnchoredX(RectTransform* rect, float end, float duration);
    static TweenBuilder AnchoredY(RectTransform* rect, float end, float duration);
    // A camera's vertical field of view, degrees.
    static TweenBuilder FieldOfView(Camera* camera, float endDegrees, float duration);
    // Reveals `target` on the label from its first character on; the characters not yet revealed
    // show random characters drawn from `scrambleChars` (one per character of the target). Tags
    // of the target are kept whole and in place throughout; the last frame sets exactly `target`.
    // ArgumentError for an empty scrambleChars.
    static TweenBuilder ScrambleText(Label* label, std::string target, float duration,
                                     std::string_view scrambleChars = "0123456789");
};

}  // namespace engine
