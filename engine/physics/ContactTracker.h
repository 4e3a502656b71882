#pragma once
// Private to engine/physics: turns the touching pairs of each fixed step into enter, stay and exit
// messages, queues them, and delivers them after the step to the enabled components of the
// objects on both sides (each collider's object, and its body's object when that is another one).
// Messages hold their colliders and objects in memory, so a side destroyed before delivery is
// skipped without being touched, and the other side still hears about it.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

namespace detail {

class ContactTracker {
public:
    // Starts collecting the pairs touching after one fixed step.
    void BeginStep();
    // One contact point of a touching pair; its normal points from b toward a.
    void Report(Collider& a, Collider& b, bool trigger, const ContactPoint& point);
    // Queues enter for new pairs, stay for pairs still touching, exit for pairs that separated.
    void EndStep();
    // Queues exit for every pair of a collider that leaves the simulation or changes kind.
    void EndPairsOf(const Collider& collider);
    // Delivers the queued messages, then any queued while delivering.
    void Dispatch();
    void Clear();

private:
    enum class Phase { Enter, Stay, Exit };
    // One side of a pair, captured while its collider was alive, with the message it hears
    // about the other side (built once; only the contacts change from step to step).
    struct Side {
        std::shared_ptr<Collider> collider;
        std::shared_ptr<GameObject> object;
        Rigidbody* body = nullptr;               // as captured, to notice a change of body
        std::shared_ptr<GameObject> bodyObject;  // the body's object, or the collider's
        Collision heard;
    };
    struct Pair {
        Side a;
        Side b;
        bool trigger = false;
        bool entered = false;
        unsigned seen = 0;
        std::vector<ContactPoint> contacts;  // this step's, normals toward a
    };
    struct Message {
        Phase phase;
        std::shared_ptr<Pair> pair;
    };

    void Queue(Phase phase, const std::shared_ptr<Pair>& pair);
    static void Capture(Side& side, Collider& collider);
    static void Introduce(Side& self, const Side& other);
    static void Deliver(Phase phase, bool trigger, const Side& self, const Side& other);

    std::map<std::pair<int, int>, std::shared_ptr<Pair>> pairs_;  // by instance ids, lower first
    std::vector<Message> queue_;
    std::vector<Message> spare_;  // empty; lends its capacity to Dispatch's batch
    unsigned step_ = 0;
};

}  // namespace detail
}  // namespace engine
