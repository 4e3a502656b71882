/*
 * Builds tweens from a getter and a setter over a UI object or camera, leaving the timing to the
 * tween engine. The factories reject a null target first, then pass the object both as the tween's
 * target and as the raw pointer their lambdas capture, so the lambdas rely on the tween ending
 * with the object. ScrambleText has no single number to animate: it cuts its text into tags and
 * characters up front and rebuilds the label's string from them at each step.
 */
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// Fails at the call that builds the tween, instead of leaving a null pointer for a lambda to meet
// later; `what` names the factory in the message.
template <class T>
T* Require(T* target, const char* what) {
    if (target == nullptr) {
        throw ArgumentError(std::string("UiTweens::") + what + " needs a target");
    }
    return target;
}

// Bytes in the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
    // Tested from the highest range down, since each test also accepts the ranges above it: 0xE2
    // fails the first and gives 3. ASCII and stray continuation bytes give 1, so Split always
    // moves forward.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// The target cut into chunks: tags (kept as they are) and single drawn characters.
struct Chunk {
    std::string_view text;
    bool tag;
};

std::vector<Chunk> Split(std::string_view text) {
    std::vector<Chunk> chunks;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = RichText::TagLength(text, i);
        const bool tag = n > 0;
        if (!tag) {
            // The cap holds a character cut off at the end of the text within it: a lead byte that
            // asks for 3 with 2 bytes left gives 2.
            n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        }
        chunks.push_back({text.substr(i, n), tag});
        i += n;
    }
    return chunks;
}

}  // namespace

TweenBuilder UiTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    Require(group, "Fade");
    return Tweens::To(
        group, [group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); },
        endAlpha, duration);
}

TweenBuilder UiTweens::Fade(Graphic* graphic, float endAlpha, float duration) {
    Require(graphic, "Fade");
    return Tweens::To(
        graphic, [graphic] { return graphic->GetAlpha(); },
        [graphic](float a) { graphic->SetAlpha(a); }, endAlpha, duration);
}

TweenBuilder UiTweens::FillAmount(Image* image, float end, float duration) {
    Require(image, "FillAmount");
    return Tweens::To(
        image, [image] { return image->GetFillAmount(); },
        [image](float f) { image->SetFillAmount(f); }, end, duration);
}

TweenBuilder UiTweens::AnchoredX(RectTransform* rect, float end, float duration) {
    Require(rect, "AnchoredX");
    return Tweens::To(
        rect, [rect] { return rect->GetAnchoredPosition().x; },
        [rect](float x) {
            // y is read again at each step, so an AnchoredY tween can run on the same rectangle at
            // the same time without either undoing the other.
            rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
        },
        end, duration);
}

TweenBuilder UiTweens::AnchoredY(RectTransform* rect, float end, float duration) {
    Require(rect, "AnchoredY");
    return Tweens::To(
        rect, [rect] { return rect->GetAnchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, y});
        },
        end, duration);
}

TweenBuilder UiTweens::FieldOfView(Camera* camera, float endDegrees, float duration) {
    Require(camera, "FieldOfView");
    return Tweens::To(
        camera, [camera] { return camera->GetFieldOfView(); },
        [camera](float fov) { camera->SetFieldOfView(fov); }, endDegrees, duration);
}

TweenBuilder UiTweens::ScrambleText(Label* label, std::string target, float duration,
                                    std::string_view scrambleChars) {
    Require(label, "ScrambleText");
    if (scrambleChars.empty()) {
        throw ArgumentError("UiTweens::ScrambleText needs characters to scramble with");
    }
    struct Plan {
        std::string target;
        std::vector<Chunk> chunks;  // views into target
        std::vector<std::string_view> pool;
        int drawn = 0;
    };
    auto plan = std::make_shared<Plan>();
    plan->target = std::move(target);
    // Split must run after the move, because the chunks view plan->target: a short string's
    // characters can change address when the string is moved.
    plan->chunks = Split(plan->target);
    for (const Chunk& chunk : Split(scrambleChars)) {
        plan->pool.push_back(chunk.text);
    }
    // Tags are left out of the count, so they take no share of the progress.
    plan->drawn = static_cast<int>(std::count_if(plan->chunks.begin(), plan->chunks.end(),
                                                 [](const Chunk& p) { return !p.tag; }));
    return Tweens::Custom(label, duration, [label, plan](float progress) {
        if (progress >= 1.0f) {
            label->SetText(plan->target);
            return;
        }
        // With 10 drawn characters, progress 0.35 gives floor(3.5) = 3 revealed.
        const int revealed =
            std::clamp(static_cast<int>(std::floor(progress * static_cast<float>(plan->drawn))), 0,
                       plan->drawn);
        std::string text;
        text.reserve(plan->target.size());
        int index = 0;
        for (const Chunk& chunk : plan->chunks) {
            // The short circuit leaves index alone for tags, so it counts drawn characters only:
            // with revealed at 3, those at index 0, 1 and 2 show their own text.
            if (chunk.tag || index++ < revealed) {
                text.append(chunk.text);
            } else {
                // Picked anew at each step, so the characters still hidden keep changing.
                text.append(plan->pool[Random::Range(0, static_cast<int>(plan->pool.size()))]);
            }
        }
        label->SetText(std::move(text));
    });
}

}  // namespace engine
