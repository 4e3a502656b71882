#pragma once
// TextAnim: cycles the label on its object through a list of texts, one every _timeInterval
// seconds of scaled time (so it holds while the game is paused), from the first text, wrapping
// around, for as long as the object is active.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"
#include "engine/ui/Label.h"

class TextAnim : public engine::Component {
public:
    ENGINE_TYPE_NAME("TextAnim")

    // Editor data: the texts (at least one) and the seconds each one shows.
    std::vector<std::string> _contents;
    float _timeInterval = 1.0f;

    // Starts one more cycling routine on the same label and index, beside the one started with
    // the component.
    void Loop();

protected:
    // Finds the label on the same object.
    void OnCreate() override;
    // Starts the cycling routine.
    void OnStart() override;

private:
    // Shows _contents[_id], moves _id on (wrapping), waits _timeInterval; forever. An empty list
    // ends it with an ArgumentError naming the object.
    engine::Routine Cycle();

    engine::Ref<engine::Label> _tmp;
    int _id = 0;  // index of the next text to show
};
