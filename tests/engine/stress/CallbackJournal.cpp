/*
 * Keeps a small state record per component id and judges each callback against it as it arrives.
 * Note moves that record on and returns a sentence when a rule is broken, or an empty string. The
 * state moves on even after most broken rules, so that one fault is not reported again by the
 * calls that follow. CheckAllDestroyed and CountFrameListed read the same records afterwards, the
 * first once the runtime is gone.
 */
#include "tests/engine/stress/CallbackJournal.h"

namespace stresstest {

std::string_view HookName(Hook hook) {
    switch (hook) {
        case Hook::Create:
            return "OnCreate";
        case Hook::Enable:
            return "OnEnable";
        case Hook::Start:
            return "OnStart";
        case Hook::Update:
            return "OnUpdate";
        case Hook::LateUpdate:
            return "OnLateUpdate";
        case Hook::FixedUpdate:
            return "OnFixedUpdate";
        case Hook::Disable:
            return "OnDisable";
        case Hook::Destroy:
            return "OnDestroy";
        case Hook::Contact:
            return "OnTrigger";
        case Hook::Pointer:
            return "OnPointer";
        case Hook::Quit:
            return "OnApplicationQuit";
        case Hook::Pause:
            return "OnApplicationPause";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

bool IsFrameHook(Hook hook) {
    return hook == Hook::Update || hook == Hook::LateUpdate || hook == Hook::FixedUpdate;
}

// The first call for an id creates its record with the default state, so a component whose first
// callback is the wrong one is judged like any other.
std::string CallbackJournal::Note(int id, Hook hook, bool activeAndEnabled, int frame) {
    Life& life = lives_[id];
    const std::string who = "component " + std::to_string(id) + ": " + std::string(HookName(hook));
    if (life.destroys > 0) {
        // Repeated OnDestroy calls are still counted, so CheckAllDestroyed can give the real
        // number at the end.
        if (hook == Hook::Destroy) {
            ++life.destroys;
        }
        return who + " after OnDestroy";
    }
    switch (hook) {
        case Hook::Create:
            if (life.created) {
                return who + " a second time";
            }
            life.created = true;
            return {};
        case Hook::Enable:
            if (!life.created) {
                // Marked enabled in spite of the missing OnCreate, or the matching OnDisable would
                // be reported as well.
                life.enabled = true;
                return who + " before OnCreate";
            }
            if (life.enabled) {
                return who + " twice without OnDisable between";
            }
            life.enabled = true;
            return {};
        case Hook::Disable:
            if (!life.enabled) {
                return who + " without an OnEnable before it";
            }
            life.enabled = false;
            return {};
        case Hook::Start:
            if (life.started) {
                return who + " a second time";
            }
            life.started = true;
            if (!life.enabled) {
                return who + " while disabled";
            }
            return {};
        case Hook::Destroy:
            ++life.destroys;
            if (!life.created) {
                return who + " without OnCreate";
            }
            if (life.enabled) {
                life.enabled = false;
                return who + " while still enabled (no OnDisable first)";
            }
            return {};
        case Hook::Update:
        case Hook::LateUpdate:
        case Hook::FixedUpdate:
            if (!life.enabled || !life.started) {
                return who + (life.enabled ? " before OnStart" : " while disabled");
            }
            if (!activeAndEnabled) {
                return who + " while not active and enabled";
            }
            // OnFixedUpdate is left out of the once-a-frame rule, since a frame may hold several
            // fixed steps or none.
            if (hook != Hook::FixedUpdate) {
                int& last = hook == Hook::Update ? life.lastUpdateFrame : life.lastLateFrame;
                if (last == frame) {
                    return who + " twice in one frame";
                }
                last = frame;
            }
            return {};
        case Hook::Contact:
        case Hook::Pointer:
        case Hook::Quit:
        case Hook::Pause:
            if (!life.enabled || !activeAndEnabled) {
                return who + " while not active and enabled";
            }
            return {};
    }
    return {};
}

std::vector<std::string> CallbackJournal::CheckAllDestroyed() const {
    std::vector<std::string> out;
    for (const auto& [id, life] : lives_) {
        // Components that never heard OnCreate are passed over, so one that was added but never
        // woken owes no OnDestroy.
        if (life.created && life.destroys != 1) {
            out.push_back("component " + std::to_string(id) + " was created and heard OnDestroy " +
                          std::to_string(life.destroys) + " times");
        }
    }
    return out;
}

int CallbackJournal::CountFrameListed() const {
    int count = 0;
    for (const auto& [id, life] : lives_) {
        if (life.enabled && life.started && life.destroys == 0) {
            ++count;
        }
    }
    return count;
}

// Gives null for an id that has heard nothing. The pointer stays good while other components are
// recorded, because an unordered_map does not move its elements when it grows.
const CallbackJournal::Life* CallbackJournal::Find(int id) const {
    auto it = lives_.find(id);
    return it == lives_.end() ? nullptr : &it->second;
}

}  // namespace stresstest
