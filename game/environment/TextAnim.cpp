#include "game/environment/TextAnim.h"

#include "engine/core/Errors.h"
#include "engine/tasks/Awaiters.h"

void TextAnim::OnCreate() {
    _tmp = GetComponent<engine::Label>();
}

void TextAnim::OnStart() {
    engine::Routines::Start(*this, Cycle());
}

void TextAnim::Loop() {
    engine::Routines::Start(*this, Cycle());
}

engine::Routine TextAnim::Cycle() {
    for (;;) {
        // Checked each turn: the list may be changed while the routine waits.
        if (_contents.empty()) {
            throw engine::ArgumentError("TextAnim on '" + GetLogName() + "' has no texts");
        }
        const int count = static_cast<int>(_contents.size());
        // A shortened list may leave the index past its end; start over then.
        if (_id < 0 || _id >= count) {
            _id = 0;
        }
        _tmp->SetText(_contents[static_cast<std::size_t>(_id)]);
        _id = (_id + 1) % count;
        co_await engine::Delay(static_cast<double>(_timeInterval));
    }
}
