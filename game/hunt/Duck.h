#pragma once
// A flying duck: a pooled target that flies a copy of one of the field's paths, quacks now and
// then, and either escapes at the path's end or is shot, falls in a spin and pays coins.
//
// Each time the pool activates the duck starts a new life; a fall and its delayed recycle belong
// to the life in which the duck was shot and do nothing once that life ended (the duck went back
// to the pool or was spawned again). The flight copy of its path exists only while the duck flies:
// it is destroyed when the duck is shot, reaches the end or leaves the field.

#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "engine/tasks/Task.h"
#include "game/hunt/Enemy.h"

class Duck : public Enemy {
public:
    ENGINE_TYPE_NAME("Duck")

    // Animator triggers.
    static constexpr std::string_view FLY = "Fly";
    static constexpr std::string_view DEAD = "Dead";
    static constexpr std::string_view HIT = "Hit";

    // Seconds of scaled time between quack attempts.
    float soundInterval = 2.0f;
    // The model's animator; its object is the model that spins while falling.
    engine::Ref<engine::Animator> anim;
    // Moves the duck along its path; its speed as the template sets it is the flight speed.
    engine::Ref<engine::SplineFollower> path;
    // The splines found by the last path set-up.
    std::vector<engine::Ref<engine::Spline>> allPaths;

    // Quacks through the sound facade's shared throttle every soundInterval seconds while alive.
    void OnUpdate(float deltaTime) override;
    // Starts the walker at the beginning of a copy of a random active spline, placed at the duck.
    virtual void SetUpPath();
    // The hit reaction, bound to the health's damage event: the first hit of a life kills the
    // duck, starts its fall and, outside practice, pays 5..10 coins times the bonus multiple.
    virtual void OnDamage();

    // The duck escaped: its flight copy is destroyed and it goes back to the pool, unpaid.
    void OnPathCompleted();
    // Walker speed and animation speed multiplied by `percentage` (0.5 halves them).
    void Slow(float percentage);
    // Walker back to its template speed, animation speed 1.
    void ResumeSpeed();
    // Coin multiplier of this duck's payout; kept across reuses.
    void SetBonus(int multiple);
    int GetBonus() const { return multiple; }
    // Holds the walker still and kills the tweens of the duck's transform.
    void StopPath();
    void Fly();
    void Dead();
    void Hit();

    // Shot in its current life.
    bool IsDead() const { return isDead; }

protected:
    using Enemy::OnUpdate;

    void OnCreate() override;
    // The enable handler: a new life at full speed, upright, with a fresh path.
    void OnEnable() override;
    // Leaving the field ends the life and its flight copy.
    void OnDisable() override;

private:
    // Falls to y -4 after hanging 500 ms, spins, and goes back to the pool 4 s of real time
    // after it starts falling; every step first checks that `life` is still the current one.
    engine::Task<> Fall(int life);
    void DestroyFlightCopy();

    float timer = 0.0f;
    bool isDead = false;
    engine::Ref<engine::Spline> spline;
    float cachePathSpeed = 0.0f;
    int multiple = 1;
    // Counts lives: changed on every enable and disable, so a step of an ended life can tell.
    int life_ = 0;
};
