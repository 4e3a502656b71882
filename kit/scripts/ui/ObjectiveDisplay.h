#pragma once
// The objective line: a message, optionally with its counts ("Targets Down (2/5)"), in a colour,
// over a background that follows the text's width (one frame behind a text change). The message,
// colour and counts are program-wide statics that the kit's kill and target counters write; the
// setters are for scene events. Its creation resets them ("Undefined", the label's colour, counts
// shown, 0 of 0).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Torvane::Scripts::UI {

class ObjectiveDisplay : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.ObjectiveDisplay")

    engine::Ref<engine::Label> _ObjectiveText;
    engine::Ref<engine::Image> _ObjectiveTextBackground;
    // RGBA colours that SetMessageColour picks from.
    std::vector<glm::vec4> _AvaliableMessageColours;

    // Program-wide; anyone may read and write them.
    static inline std::string MessageText;
    static inline glm::vec4 MessageColour{1.0f};
    static inline bool AreCountsDisplayed = true;
    static inline int CurrentCompletionCount = 0;
    static inline int TargetCompletionCount = 0;
    // Canvas units the background is wider than the text.
    static inline float ExtraBackgroundWidth = 22.0f;

    // Scene events; each writes its static.
    void SetMessageText(std::string messageText);
    // Copies _AvaliableMessageColours[avaliableColourIndex]; an index outside them throws the
    // kit's exception and changes nothing.
    void SetMessageColour(int avaliableColourIndex);
    void SetAreCountsDisplayed(bool areCountsDisplayed);
    void SetCurrentCompletionCount(int currentCompletionCount);
    void SetTargetCompletionCount(int targetCompletionCount);

    // The text's width (canvas units) at the last frame step.
    float LastBackgroundWidth() const { return LastBackgroundWidth_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

    // MessageText + " (" + current + "/" + target + ")".
    virtual std::string GetObjectiveTextWithCounts() const;

private:
    float LastBackgroundWidth_ = 0.0f;
};

}  // namespace Torvane::Scripts::UI
