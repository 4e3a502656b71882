#pragma once
// FrameworkUtility: the game's shared static helpers.
//
// Sections: state | UI and effects | animation | pointer | hierarchy | layers | random picks and
// shuffles | lists | enumerations | time scale and scenes | exception log | text and numbers |
// dates | deferred calls | nearest elements | hierarchy, layers and activity | UI layout | motion |
// geometry | rendering | the shuffled view
//
// Engine objects come in as raw pointers, as the engine's own calls take them; "absent" means
// null or destroyed, and each member says what it does with an absent object. Every random draw
// comes from engine::Random, the game's one stream, so seeding that stream (a replay, a test)
// repeats the shuffles and picks as well. Main thread only.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "engine/tasks/Routines.h"
#include "engine/tween/Ease.h"
#include "framework/util/EnumMembers.h"
#include "framework/util/Format.h"

namespace engine {
class AnimationClip;
class Animator;
class Camera;
class CanvasGroup;
class Collider;
class Component;
class Image;
class Material;
class Mesh;
class ParticleSystem;
struct Plane;
class RectTransform;
class Renderer;
class Rigidbody;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

class FrameworkUtility {
public:
    FrameworkUtility() = delete;

    template <class R>
    requires std::ranges::forward_range<R>
    class ShuffledView;

    // --- State -----------------------------------------------------------------------------------

    // The time scale that the pause helpers keep; 1 until they change it.
    static inline float TimeScale = 1.0f;

    // --- UI and effects --------------------------------------------------------------------------

    // Fades the group's alpha to 1 (isActive) or 0 over fadeTime seconds of real time, so it also
    // runs while the game is paused; a fade time of 0 sets the alpha before returning. Tweens on
    // the group stop first, without completing, so a new fade starts from the alpha reached.
    // Whether the group catches pointers follows isActive at once, before the fade ends; its
    // interactable flag is left alone. ArgumentError for a null group or a bad fade time,
    // MissingReferenceError for a destroyed group.
    static void SetActive(engine::CanvasGroup* canvasGroup, bool isActive, float fadeTime = 0.0f);

    // Swings the local scale toward its current value + (punch, punch, punch) and back, ending on
    // the scale it had at the call: 0.15 s of scaled time, one swing each way. The transform's
    // tweens stop first, without completing, so a punch during a punch starts from (and returns
    // to) the scale the first one had reached. Does nothing for an absent target.
    static void DOPunchScaleEff(engine::Transform* target, float punch = 0.17f,
                                engine::Ease ease = engine::Ease::Linear);

    // --- Animation -------------------------------------------------------------------------------

    // The first clip of the animator's controller named exactly `name` (letter case counts).
    // Otherwise logs "Missing AnimationClip: <name>" at error level and returns null; an animator
    // without a controller has no clips. ArgumentError for a null animator.
    static std::shared_ptr<engine::AnimationClip> FindAnimation(const engine::Animator* animator,
                                                                std::string_view name);

    // --- Pointer ---------------------------------------------------------------------------------

    // Whether pointer 0 (the first touch's finger, or the mouse while no touch is present) is
    // over a UI element. False when the runtime has no UI event system. Allocates nothing.
    static bool IsPointerOverGameObject();

    // --- Hierarchy -------------------------------------------------------------------------------

    // The first descendant of `parent` named exactly `childName`, depth first: children in order,
    // each child's whole subtree before its next sibling. `parent` itself is not tested; inactive
    // objects count. Null when none matches. ArgumentError for a null parent.
    static engine::GameObject* RecursiveFindChildGameObject(const engine::Transform* parent,
                                                            std::string_view childName);
    // The T component of that same first match; null when it has none, even if a later match
    // has one.
    template <class T>
    static T* RecursiveFindChild(const engine::Transform* parent, std::string_view childName) {
        const engine::Transform* found = FindDescendant(parent, childName);
        return found == nullptr ? nullptr : found->GetGameObject()->GetComponent<T>();
    }

    // --- Layers ----------------------------------------------------------------------------------

    // Whether the object's layer is one of the mask's layers (any of 0..31, 31 included).
    // ArgumentError for a null object.
    static bool IsInLayerMask(const engine::GameObject* obj, engine::LayerMask layerMask);

    // --- Random picks and shuffles ---------------------------------------------------------------

    // Shuffles in place; every order is equally likely.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R> && std::permutable<std::ranges::iterator_t<R>>
    static void Shuffle(R&& list) {
        const auto first = std::ranges::begin(list);
        int n = CheckedCount(std::ranges::size(list), "Shuffle");
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
    }

    // The source's elements (copied) in a random order. Nothing is drawn until the result is
    // enumerated, and every enumeration draws a new order of what the source holds then. An
    // lvalue source is referenced, so it must outlive the result; an rvalue is moved into it.
    template <std::ranges::forward_range R>
    static ShuffledView<R> Shuffled(R&& source) {
        return ShuffledView<R>(std::forward<R>(source), std::numeric_limits<std::size_t>::max());
    }

    // The first `count` elements of Shuffled(source): that many elements from distinct places,
    // or all of them when the source holds fewer. Lazy like Shuffled. ArgumentError for a
    // negative count.
    template <std::ranges::forward_range R>
    static ShuffledView<R> PickRandom(R&& source, int count) {
        if (count < 0) {
            throw engine::ArgumentError("PickRandom needs a count of 0 or more, got " +
                                        std::to_string(count));
        }
        return ShuffledView<R>(std::forward<R>(source), static_cast<std::size_t>(count));
    }

    // One element, each equally likely. ArgumentError for an empty source.
    template <class R>
    requires std::ranges::forward_range<const R>
    static std::ranges::range_value_t<const R> PickRandom(const R& source) {
        const auto count = std::ranges::distance(source);
        if (count == 0) {
            throw engine::ArgumentError(
                "PickRandom needs at least one element; the source is empty");
        }
        const int index = engine::Random::Range(0, CheckedCount(count, "PickRandom"));
        return *std::ranges::next(std::ranges::begin(source), index);
    }

    // --- Lists -----------------------------------------------------------------------------------

    // Fresh lists of chunkSize consecutive elements each, in source order, the last holding the
    // remainder: 10 elements by 7 give 7 and 3; an empty source gives no chunks. ArgumentError,
    // naming the size, when chunkSize is 0 or less.
    template <std::ranges::input_range R>
    static std::vector<std::vector<std::ranges::range_value_t<R>>> ChunkBy(R&& source,
                                                                           int chunkSize) {
        if (chunkSize <= 0) {
            throw engine::ArgumentError("ChunkBy needs a chunk size of 1 or more, got " +
                                        std::to_string(chunkSize));
        }
        std::vector<std::vector<std::ranges::range_value_t<R>>> chunks;
        for (auto&& element : source) {
            if (chunks.empty() || chunks.back().size() == static_cast<std::size_t>(chunkSize)) {
                chunks.emplace_back();
            }
            chunks.back().push_back(element);
        }
        return chunks;
    }

    // --- Enumerations (see EnumMembers.h) --------------------------------------------------------

    // One of T's listed members, each equally likely.
    template <ListedEnum T>
    static T GetRandomEnumValue() {
        return PickRandom(EnumMembers<T>::members).second;
    }

    // The member named `value` (letter case ignored) or whose number `value` spells in decimal.
    // ArgumentError naming the value and the enumeration when no member matches.
    template <ListedEnum T>
    static T ParseEnum(std::string_view value) {
        for (const auto& [name, member] : EnumMembers<T>::members) {
            if (EqualsIgnoringCase(name, value)) {
                return member;
            }
        }
        std::underlying_type_t<T> number{};
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, number);
        if (error == std::errc{} && stop == end) {
            for (const auto& [name, member] : EnumMembers<T>::members) {
                if (static_cast<std::underlying_type_t<T>>(member) == number) {
                    return member;
                }
            }
        }
        throw engine::ArgumentError("'" + std::string(value) + "' is not a member of " +
                                    std::string(EnumMembers<T>::name));
    }
    // The same as ParseEnum.
    template <ListedEnum T>
    static T ToEnum(std::string_view value) {
        return ParseEnum<T>(value);
    }

    // --- Time scale and scenes -------------------------------------------------------------------

    // Freezes the game (time scale 0) when isPause is set, else restores TimeScale.
    static void Pause(bool isPause = true);
    // Sets the time scale to TimeScale, after putting TimeScale back to 1 when isForceReset is set.
    static void ResetTimeScale(bool isForceReset = false);
    // Loads the scene now (single: replaces the open scenes; additive: adds it). An unknown name
    // logs an error, changes nothing and gives false.
    static bool LoadScene(std::string_view sceneName,
                          engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

    // --- Exception log ---------------------------------------------------------------------------

    // Logs "[Exception]<message>" at error level.
    static void Log(const std::exception& excep);

    // --- Text and numbers (invariant: digits, '-', ',' between groups, '.' as the point) ---------

    // A short count: up to 10,000 either way the plain digits ("10000"); then thousands with
    // groups, cut toward zero ("12,000" for 12,345); from a million millions ("-1M" for
    // -1,500,000, "999M"); from a billion billions ("1B" for 1,999,999,999).
    static std::string ToString(std::int64_t num);
    // num x 100 with `digit` decimals, halves away from zero, groups of three, then "%" with no
    // space: (0.256, 1) -> "25.6%". NaN and the infinities give their plain texts without "%".
    // ArgumentError for a negative digit count.
    static std::string ToPercent(float num, int digit = 0);
    // input in base 2 (a negative value as its 32 two's-complement digits), padded on the left
    // with '0' to stringLength and never cut: (5, 8) -> "00000101". ArgumentError for a negative
    // length.
    static std::string IntToBinaryString(int input, int stringLength);
    // f clamped to [0, 1], times 255, cut toward zero: 1 -> 255, 0.5 -> 127, NaN -> 0.
    static std::uint8_t ToByte(float f);
    // "#RRGGBB" in upper-case hexadecimal from ToByte of red, green and blue; alpha is ignored.
    static std::string ToHex(glm::vec4 c);
    // The UI labels' colour tag: "<color=#RRGGBB>text</color>".
    static std::string ToColor(std::string_view text, glm::vec4 color);
    // The same around a value's text: a number's invariant text (a float as its shortest
    // round-trip form), "True" or "False" for a bool.
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string ToColor(T obj, glm::vec4 color) {
        if constexpr (std::is_same_v<T, bool>) {
            return ToColor(obj ? "True" : "False", color);
        } else if constexpr (std::is_floating_point_v<T>) {
            return ToColor(FormatFloat(obj), color);
        } else {
            return ToColor(std::to_string(obj), color);
        }
    }
    // The smallest multiple of 5 at or above n, and 5 for 0. A negative n logs "number is
    // negative" at error level and gives -1; so does an n whose multiple is beyond int, with
    // "number is too large".
    static int RoundToMultipleOfFive(int n);

    // --- Dates -----------------------------------------------------------------------------------

    // Whole seconds from 1970-01-01 00:00:00 UTC to the instant the date-time names (a local
    // reading goes through the local zone), cut toward zero.
    static std::int64_t DateTimeToUnix(const engine::DateTime& myDateTime);
    // Seconds since 1970-01-01 00:00:00 UTC now.
    static std::int64_t GetCurrentTimestamp();
    // The instant `unixtime` seconds after 1970-01-01 00:00:00 UTC, read on the local clock;
    // DateTimeToUnix gives the seconds back. ArgumentError beyond the years 1 to 9999.
    static engine::DateTime UnixTimeToDateTime(std::int64_t unixtime);
    // Whole calendar days from the date of `from` to the date of `to`, each read on its own
    // clock; the times of day are ignored, so 23:59 to 00:01 the next day is one day.
    static std::chrono::days GetTimeSpan(const engine::DateTime& to, const engine::DateTime& from);

    // --- Deferred calls --------------------------------------------------------------------------
    // Each call starts a routine on the host `self` and returns its handle; the routine ends with
    // the host's object deactivated or destroyed (see engine/tasks/Routines.h), and an empty
    // callback is skipped. Each builder (...Coroutine) returns that routine unstarted. A host
    // whose object is inactive is refused with an error log and an empty handle; ArgumentError
    // for a null host, MissingReferenceError for a destroyed one.

    // At the end of this frame, after rendering.
    static engine::RoutineHandle OnEndOfFrame(engine::Component* self,
                                              std::function<void()> Callback);
    static engine::Routine EndOfFrameCoroutine(std::function<void()> Callback);
    // As InUpdates with 1.
    static engine::RoutineHandle OnUpdate(engine::Component* self, std::function<void()> Callback);
    // After waiting for the next frame `updates` times (at that frame's routine step); with 0 or
    // fewer at once, before the call returns.
    static engine::RoutineHandle InUpdates(engine::Component* self, int updates,
                                           std::function<void()> Callback);
    static engine::Routine InUpdatesCoroutine(int updates, std::function<void()> Callback);
    // As InFixedUpdates with 1.
    static engine::RoutineHandle OnFixedUpdate(engine::Component* self,
                                               std::function<void()> Callback);
    // After `ticks` fixed physics steps; with 0 or fewer at once, before the call returns.
    static engine::RoutineHandle InFixedUpdates(engine::Component* self, int ticks,
                                                std::function<void()> Callback);
    static engine::Routine InFixedUpdatesCoroutine(int ticks, std::function<void()> Callback);
    // After `seconds` of scaled time (frozen at time scale 0); 0 or less: at the next frame's
    // routine step.
    static engine::RoutineHandle InSeconds(engine::Component* self, float seconds,
                                           std::function<void()> Callback);
    static engine::Routine InSecondsCoroutine(float seconds, std::function<void()> Callback);
    // First after seconds + interval, then every interval, all in scaled time. Before each wait
    // for the interval it ends without calling when `self` is absent or its object is not active
    // in the hierarchy (the builder's `self` may be another component than the host).
    static engine::RoutineHandle InSecondsInterval(engine::Component* self, float seconds,
                                                   float interval, std::function<void()> Callback);
    static engine::Routine InSecondsIntervalCoroutine(engine::Component* self, float seconds,
                                                      float interval,
                                                      std::function<void()> Callback);

    // --- Nearest elements ------------------------------------------------------------------------
    // By squared distance between world positions. The scan starts with element 0 as the best
    // and a later one wins only when strictly closer, so on a tie the earlier one wins.
    // ArgumentError for an empty array or an absent origin or element; MissingReferenceError for
    // a destroyed one.

    // The world position of the nearest collider's transform.
    static glm::vec3 GetClosestPoint(const engine::Transform* fromTF,
                                     std::span<engine::Collider* const> hits);
    static glm::vec3 GetClosestPoint(const engine::Transform* fromTF,
                                     std::span<engine::Transform* const> tfs);
    // The world position of the transform nearest to `origin`.
    static glm::vec3 GetClosestPoint(glm::vec3 origin, std::span<engine::Transform* const> tfs);
    static engine::Transform* GetClosestTransform(const engine::Transform* originTF,
                                                  std::span<engine::Transform* const> tfs);
    // The transform of the nearest collider.
    static engine::Transform* GetClosestTransform(const engine::Transform* originTF,
                                                  std::span<engine::Collider* const> tfs);
    // The transform of the nearest scene object.
    static engine::Transform* GetClosestTransform(const engine::Transform* originTF,
                                                  std::span<engine::GameObject* const> tfs);
    // The transform of the nearest collider whose object's tag is exactly `tag`; null when none
    // matches or the array is empty. Only a squared distance below the largest finite float
    // counts; a tie keeps the earlier collider.
    static engine::Transform* GetClosestTransform(const engine::Transform* originTF,
                                                  std::span<engine::Collider* const> tfs,
                                                  std::string_view tag);
    // The element nearest to target (differences in 64 bits); on a tie the first one wins.
    // 2147483647 for an empty sequence.
    static int ClosestTo(std::span<const int> collection, int target);
    // The same, but on a tie the later element wins. ArgumentError for an empty list.
    static int ClosestTo(const std::vector<int>& array, int target);

    // --- Hierarchy, layers and activity ----------------------------------------------------------

    // Sets the layer of obj and of every descendant, inactive ones included, depth first.
    // ArgumentError for an absent object or a layer outside 0..31 (then nothing changes).
    static void SetLayerRecursively(engine::GameObject* obj, int layer);
    static void SetLayerRecursively(engine::Transform* parent, int layer);
    // The transform itself and every descendant, inactive ones included, depth first, whose
    // object name contains `name` (letter case counts). ArgumentError for an absent transform.
    static std::vector<engine::Transform*> FindAllChildrenContainsString(
        const engine::Transform* transform, std::string_view name);
    // Every object active in the hierarchy on that layer, in the engine's find order; no list at
    // all (rather than an empty one) when there is none.
    static std::optional<std::vector<engine::GameObject*>> FindGameObjectsInLayer(int layer);
    // Activates or deactivates the object; nothing for an absent one.
    static void IsVisible(engine::GameObject* obj, bool isActive);
    static void IsVisible(engine::Transform* obj, bool isActive);
    // At once, without a fade: alpha 1 when isVisible, else minAlpha, and whether the group
    // catches pointers follows isVisible. Nothing for an absent group.
    static void IsVisible(engine::CanvasGroup* canvasGroup, bool isVisible, float minAlpha = 0.0f);
    // Whether the object is active in the hierarchy. ArgumentError for a null object,
    // MissingReferenceError for a destroyed one.
    static bool IsAlive(const engine::GameObject* gameObj);

    // --- UI layout -------------------------------------------------------------------------------

    // Sets the pivot and moves the rectangle's local position by -(size x (old - new pivot)) in x
    // and y, so the rectangle stays where it was. Nothing for an absent rect transform.
    static void SetPivot(engine::RectTransform* rectTransform, glm::vec2 pivot);
    // Sets the image's sprite (a resource name) when the image is present and the name is not
    // empty.
    static void SetSprite(engine::Image* image, std::string_view sprite);
    // The edges' distances inside the anchors, in canvas units: the lower-left corner's offset
    // x = left (SetLeft) and y = bottom (SetBottom), the upper-right corner's x = -right and
    // y = -top. The opposite edge stays put. ArgumentError for an absent rect transform; `self`
    // is not used.
    static void SetLeft(engine::RectTransform* rt, float left);
    static void SetRight(const engine::Component* self, engine::RectTransform* rt, float right);
    static void SetTop(engine::RectTransform* rt, float top);
    static void SetBottom(engine::RectTransform* rt, float bottom);

    // --- Motion ----------------------------------------------------------------------------------
    // The motion, geometry and rendering helpers follow these rules. A host is the
    // component a routine runs on: the routine ends when the host's object is deactivated or
    // destroyed. Frame time is the scaled frame time, so routines stand still at time scale 0.
    // A routine takes its first step in the frame after it starts (or in the frame its delay
    // ends), applies the step of the frame where its progress reaches 1 in full, and ends (with
    // its callback) on its next resumption; a duration of 0 reaches the end at the first step.
    // A routine whose transform, renderer or target is destroyed ends there without its callback,
    // as a tween does. Callbacks are skipped when empty. ArgumentError for a null object or a
    // negative or non-finite duration or delay, MissingReferenceError for a destroyed one.

    // Waits `delay` seconds, then moves origin from where it stands then to target's current
    // world position (read every frame, so a moving target is followed) along a smoothstep of
    // `duration` seconds, landing on it exactly, then calls OnCompleted. The handle can stop it.
    static engine::RoutineHandle MoveToTarget(engine::Component* self, engine::Transform* origin,
                                              engine::Transform* target, float duration,
                                              float delay = 0.0f,
                                              std::function<void()> OnCompleted = nullptr);
    // The same, ending at target's world position + `offset` (world units).
    static engine::RoutineHandle MoveToTarget(engine::Component* self, engine::Transform* origin,
                                              engine::Transform* target, glm::vec3 offset,
                                              float duration, float delay = 0.0f,
                                              std::function<void()> OnCompleted = nullptr);
    // The two moves above as routines not yet started (start them with engine::Routines::Start).
    static engine::Routine C_MoveToTarget(engine::Transform* tf, engine::Transform* target,
                                          float duration, float delay,
                                          std::function<void()> Callback);
    static engine::Routine C_MoveToTarget(engine::Transform* tf, engine::Transform* target,
                                          glm::vec3 offset, float duration, float delay,
                                          std::function<void()> Callback);

    // Changes the body's velocity by direction x speed (metres per second) at once, whatever its
    // mass.
    static void MoveForward(engine::Rigidbody* rgbd, glm::vec3 direction, float speed);
    // Moves the host's transform by direction x speed x frame time along its own axes every frame
    // until the host's object is deactivated or destroyed.
    static void MoveForward(engine::Component* self, glm::vec3 direction, float speed);
    // That routine for any transform, not yet started.
    static engine::Routine I_MoveForward(engine::Transform* tf, glm::vec3 direction, float speed);

    // One step of turning tf toward target (world up): its rotation goes frame time x damping of
    // the way to facing it (all the way at 1 or more).
    static void SmoothLookAt(engine::Transform* tf, const engine::Transform* target, float damping);
    // Turns tf toward target over `duration` seconds: each frame its rotation goes the progress
    // so far (0..1) of the way from where it is to facing target, so it faces it exactly at the
    // end; then OnCompleted. `damping` is not used: any value gives the same turn.
    static void SmoothLookAtInSeconds(engine::Component* self, engine::Transform* tf,
                                      engine::Transform* target, float damping, float duration,
                                      std::function<void()> OnCompleted = nullptr);
    static engine::Routine I_SmoothLookAtInSeconds(engine::Transform* tf, engine::Transform* target,
                                                   float damping, float duration,
                                                   std::function<void()> OnCompleted);

    // Tweens tf's world position and world rotation to target's, as they are at the call, both
    // over `duration` seconds after `delay` (scaled time, the default ease); OnCompleted runs
    // when the rotation tween completes. DoLocalTransform: local position and rotation.
    static void DoTransform(engine::Transform* tf, engine::Transform* target, float duration,
                            float delay = 0.0f, std::function<void()> OnCompleted = nullptr);
    static void DoLocalTransform(engine::Transform* tf, engine::Transform* target, float duration,
                                 float delay = 0.0f, std::function<void()> OnCompleted = nullptr);

    // Sets the rect's width (size delta x) to max x percent, keeping its height: at once when
    // duration is 0, else over `duration` seconds by I_Progress on `component` (which must then
    // be given).
    static void DOProgress(engine::RectTransform* rtf, float max, float percent,
                           engine::Component* component = nullptr, float duration = 0.0f);
    // The rect's size delta from start to end, linearly over `duration` seconds; no callback.
    static engine::Routine I_Progress(engine::RectTransform* rtf, glm::vec2 start, glm::vec2 end,
                                      float duration);

    // Starts I_SetColor on the host.
    static void LerpColor(engine::Component* self, engine::Renderer* renderer, glm::vec4 color1,
                          glm::vec4 color2, float duration = 0.0f,
                          std::function<void()> OnCompleted = nullptr);
    // The renderer's "_Color" override (RGBA) from color1 to color2 along a smoothstep of
    // `duration` seconds, written through its property block (other overrides in the block, as
    // it was when the routine started, are kept); then OnCompleted.
    static engine::Routine I_SetColor(engine::Renderer* renderer, glm::vec4 color1,
                                      glm::vec4 color2, float duration,
                                      std::function<void()> OnCompleted);

    // --- Geometry --------------------------------------------------------------------------------
    // Angles in degrees.

    // The launch velocity (metres per second) toward target's position from self's, leaving at
    // `angle` degrees above the horizontal, with the speed sqrt(r' g / sin 2a) for the physics
    // gravity g, where r' is the horizontal distance plus the height difference / tan a. Zero
    // when the target is at the start. ArgumentError when that gives no real speed: r' below 0
    // (a target far below), or an angle whose tangent or doubled sine is 0 or flips the sign.
    static glm::vec3 BallisticVelocity(const engine::Transform* self,
                                       const engine::Transform* target, float angle);
    // Other names for BallisticVelocity.
    static glm::vec3 BallisticVel(const engine::Transform* origin, const engine::Transform* target,
                                  float angle);
    static glm::vec3 CalcBallisticVelocityVector(const engine::Transform* source,
                                                 const engine::Transform* target, float angle);

    // A vector perpendicular to `normal`: the longer of cross(normal, forward) and
    // cross(normal, up) (the second on a tie); not normalised.
    static glm::vec3 GetTangentVector(glm::vec3 normal);
    // The angle less whole turns, keeping its sign, and less one more turn above 180:
    // 270 gives -90, 180 stays 180, -270 stays -270.
    static float WrapAngle(float angle);
    // Non-negative angles as they are; a negative one as 360 less its remainder of a turn:
    // -90 gives 270, -360 gives 360.
    static float UnwrapAngle(float angle);
    // The rotation's Euler angles (applied z, x, y), each in (-180, 180].
    static glm::vec3 WrapRotation(glm::quat rot);

    // Whether target's position lies in front of obj (positive z in obj's own space).
    static bool IsInFrontOFObject(const engine::Transform* obj, const engine::Transform* target);
    // The x and y of the world position.
    static glm::vec2 position2D(const engine::Transform* self);
    // Whether the world position shows in the camera's viewport: edges included, in front of
    // the camera.
    static bool IsVisible(const engine::Camera* camera, glm::vec3 position);
    // Whether the renderer's world box lies inside or crosses the camera's view volume.
    static bool IsObjectVisible(const engine::Camera* camera, const engine::Renderer* renderer);
    // Where the ray from the camera through pointer 0 (the first touch, or the mouse) meets the
    // plane ahead of the camera; the zero vector when it runs parallel or meets it behind.
    static glm::vec3 GetTapPosition(const engine::Camera* camera, const engine::Plane& plane);
    // True with probability `target` (0..1), drawn from the game's one random stream.
    static bool GetRating(float target);
    // Debug lines of a square through `position` facing `normal`, its half-diagonal the normal's
    // length: the two diagonals and four sides in green for 100 s, and the normal in red for this
    // frame (see engine::DebugLines).
    static void DrawPlane(glm::vec3 normal, glm::vec3 position);

    // --- Rendering -------------------------------------------------------------------------------
    // These write the renderer's property block, which overrides its materials for it alone.

    // Overrides "_Color" (RGBA) and keeps the block's other overrides.
    static void SetColor(engine::Renderer* renderer, glm::vec4 color);
    // Overrides "_MainTex"; a null texture is a valid override.
    static void ChangeTextureProp(engine::Renderer* renderer, std::shared_ptr<engine::Texture> tex);
    // Overrides "_Color", as SetColor does.
    static void ChangeColorProp(engine::Renderer* renderer, glm::vec4 color);
    // Puts `mat` in slot `index` of the renderer's own materials (see engine::Renderer: the other
    // slots become its own copies). ArgumentError for an index outside the slots.
    static void ChangeMaterial(engine::Renderer* rend, std::shared_ptr<engine::Material> mat,
                               int index = 0);
    // Sets the shared mesh.
    static void ChangeMesh(engine::SkinnedMeshRenderer* rend, std::shared_ptr<engine::Mesh> mesh);
    // Places the system (world position, and rotation) when given, then stops it, keeping its
    // particles, and plays it again from time 0, its children with it.
    static void RestartParticleSystem(engine::ParticleSystem* ps);
    static void RestartParticleSystem(engine::ParticleSystem* ps, glm::vec3 position);
    static void RestartParticleSystem(engine::ParticleSystem* ps, glm::vec3 position,
                                      glm::quat rotation);
    // Clears the system and its children, sets their time to 0 and plays them again.
    static void Restart(engine::ParticleSystem* ps);

private:
    // The walk behind the recursive child searches.
    static const engine::Transform* FindDescendant(const engine::Transform* parent,
                                                   std::string_view childName);
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);

    // An element count as an int for engine::Random; ArgumentError beyond its range.
    template <class N>
    static int CheckedCount(N count, const char* who) {
        if (count > static_cast<N>(std::numeric_limits<int>::max())) {
            throw engine::ArgumentError(std::string(who) + " cannot draw from more than " +
                                        std::to_string(std::numeric_limits<int>::max()) +
                                        " elements");
        }
        return static_cast<int>(count);
    }
};

// --- The shuffled view ---------------------------------------------------------------------------

// What Shuffled and PickRandom return: a range that can be enumerated again and again, each
// time in a new random order, yielding at most `limit` elements. Each enumeration copies the
// elements once and shuffles the copy, which its iterators share. R is the source as passed: an
// lvalue reference is kept as a pointer, anything else is moved in. Written without
// std::views::all and view_interface, which clang 14 cannot instantiate with libstdc++ 12.
template <class R>
requires std::ranges::forward_range<R>
class FrameworkUtility::ShuffledView {
    using Source = std::remove_reference_t<R>;

public:
    using Element = std::ranges::range_value_t<Source>;

    class Iterator {
    public:
        // Single pass: each begin() of the view starts a new order.
        using iterator_concept = std::input_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::shared_ptr<const std::vector<Element>> order, std::size_t limit)
            : order_(std::move(order)), end_(std::min(limit, order_->size())) {}

        const Element& operator*() const { return (*order_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        void operator++(int) { ++index_; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it.index_ == it.end_;
        }

    private:
        std::shared_ptr<const std::vector<Element>> order_;
        std::size_t index_ = 0;
        std::size_t end_ = 0;
    };

    ShuffledView(R&& source, std::size_t limit)
        : source_(Hold(std::forward<R>(source))), limit_(limit) {}

    Iterator begin() { return Start(Base()); }
    Iterator begin() const requires std::ranges::forward_range<const Source> {
        return Start(Base());
    }
    std::default_sentinel_t end() const { return {}; }

private:
    static constexpr bool kBorrowed = std::is_lvalue_reference_v<R>;
    using Holder = std::conditional_t<kBorrowed, Source*, std::remove_cv_t<Source>>;

    static Holder Hold(R&& source) {
        if constexpr (kBorrowed) {
            return &source;
        } else {
            return std::move(source);
        }
    }
    Source& Base() {
        if constexpr (kBorrowed) {
            return *source_;
        } else {
            return source_;
        }
    }
    const Source& Base() const {
        if constexpr (kBorrowed) {
            return *source_;
        } else {
            return source_;
        }
    }

    template <class Base>
    Iterator Start(Base& base) const {
        auto order = std::make_shared<std::vector<Element>>();
        for (auto&& element : base) {
            order->push_back(element);
        }
        Shuffle(*order);
        return Iterator(std::move(order), limit_);
    }

    Holder source_;
    std::size_t limit_;
};
