#include "engine/physics/ContactTracker.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

template <class T>
std::shared_ptr<T> Share(T* object) {
    return object != nullptr ? std::static_pointer_cast<T>(object->shared_from_this()) : nullptr;
}

// Calls fn on every enabled component of an object that is active in the hierarchy. By index,
// re-reading the list each time: a message may add components or destroy them (destroyed ones stay
// in memory until the end of the frame, so the pointer in hand stays valid).
template <class Fn>
void ForEachListener(const std::shared_ptr<GameObject>& object, Fn&& fn) {
    if (!object || object->IsDestroyed()) {
        return;  // a destroyed side hears nothing (and its engine calls would raise)
    }
    const auto& components = object->GetAllComponents();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (object->IsDestroyed() || !object->IsActiveInHierarchy()) {
            return;
        }
        Component* component = components[i].get();
        if (component->IsActiveAndEnabled()) {
            InvokeGuarded(component, [&] { fn(*component); });
        }
    }
}

}  // namespace

void ContactTracker::BeginStep() {
    ++step_;
}

void ContactTracker::Report(Collider& a, Collider& b, bool trigger, const ContactPoint& point) {
    ContactPoint p = point;
    Collider* first = &a;
    Collider* second = &b;
    if (b.GetInstanceID() < a.GetInstanceID()) {
        std::swap(first, second);
        p.normal = -p.normal;
    }
    std::shared_ptr<Pair>& slot = pairs_[{first->GetInstanceID(), second->GetInstanceID()}];
    if (!slot) {
        slot = std::make_shared<Pair>();
        slot->trigger = trigger;
    }
    Pair& pair = *slot;
    if (pair.seen != step_) {
        pair.seen = step_;
        pair.contacts.clear();
        // New, or moved to another body since the last step: (re)capture both sides.
        if (!pair.a.collider || pair.a.body != first->GetAttachedRigidbody() ||
            pair.b.body != second->GetAttachedRigidbody()) {
            Capture(pair.a, *first);
            Capture(pair.b, *second);
            if (!pair.trigger) {
                Introduce(pair.a, pair.b);
                Introduce(pair.b, pair.a);
            }
        }
    }
    pair.contacts.push_back(p);
}

void ContactTracker::Capture(Side& side, Collider& collider) {
    side.collider = Share(&collider);
    side.object = Share(collider.GetGameObject());
    side.body = collider.GetAttachedRigidbody();
    side.bodyObject = side.body != nullptr ? Share(side.body->GetGameObject()) : side.object;
}

void ContactTracker::Introduce(Side& self, const Side& other) {
    self.heard.collider = other.collider.get();
    self.heard.rigidbody = other.body;
    self.heard.gameObject = other.bodyObject.get();
}

void ContactTracker::EndStep() {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = *it->second;
        if (pair.seen == step_) {
            if (!pair.trigger) {
                pair.a.heard.contacts = pair.contacts;
                pair.b.heard.contacts = pair.contacts;
                for (ContactPoint& c : pair.b.heard.contacts) {
                    c.normal = -c.normal;
                }
            }
            Queue(pair.entered ? Phase::Stay : Phase::Enter, it->second);
            pair.entered = true;
            ++it;
        } else {
            Queue(Phase::Exit, it->second);
            it = pairs_.erase(it);
        }
    }
}

void ContactTracker::EndPairsOf(const Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second->a.collider.get() == &collider ||
            it->second->b.collider.get() == &collider) {
            if (it->second->entered) {
                Queue(Phase::Exit, it->second);
            }
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker::Queue(Phase phase, const std::shared_ptr<Pair>& pair) {
    if (phase == Phase::Exit) {
        pair->a.heard.contacts.clear();
        pair->b.heard.contacts.clear();
    }
    queue_.push_back({phase, pair});
}

void ContactTracker::Dispatch() {
    // The batch borrows the spare buffer and the queue keeps its own, so a steady stream of
    // contacts reuses both from step to step. A callback that dispatches again finds the spare
    // taken and works on a fresh one.
    std::vector<Message> batch;
    batch.swap(spare_);
    while (!queue_.empty()) {
        batch.swap(queue_);
        for (const Message& message : batch) {
            const Pair& pair = *message.pair;
            Deliver(message.phase, pair.trigger, pair.a, pair.b);
            Deliver(message.phase, pair.trigger, pair.b, pair.a);
        }
        batch.clear();
    }
    spare_.swap(batch);
}

void ContactTracker::Deliver(Phase phase, bool trigger, const Side& self, const Side& other) {
    // The collider's object hears it, and so does its body's object when that is another one.
    const auto toReceivers = [&](auto&& fn) {
        ForEachListener(self.object, fn);
        if (self.bodyObject != self.object) {
            ForEachListener(self.bodyObject, fn);
        }
    };
    if (trigger) {
        Collider& otherCollider = *other.collider;
        toReceivers([&](Component& c) {
            switch (phase) {
                case Phase::Enter:
                    c.OnTriggerEnter(otherCollider);
                    break;
                case Phase::Stay:
                    c.OnTriggerStay(otherCollider);
                    break;
                case Phase::Exit:
                    c.OnTriggerExit(otherCollider);
                    break;
            }
        });
        return;
    }
    const Collision& collision = self.heard;
    toReceivers([&](Component& c) {
        switch (phase) {
            case Phase::Enter:
                c.OnCollisionEnter(collision);
                break;
            case Phase::Stay:
                c.OnCollisionStay(collision);
                break;
            case Phase::Exit:
                c.OnCollisionExit(collision);
                break;
        }
    });
}

void ContactTracker::Clear() {
    pairs_.clear();
    queue_.clear();
    spare_.clear();
}

}  // namespace engine::detail
