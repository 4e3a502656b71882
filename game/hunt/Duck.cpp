#include "game/hunt/Duck.h"

void Duck::OnUpdate(float deltaTime) {
    (void)deltaTime;
}
void Duck::SetUpPath() {}
void Duck::OnDamage() {}
void Duck::OnPathCompleted() {}
void Duck::Slow(float percentage) {
    (void)percentage;
}
void Duck::ResumeSpeed() {}
void Duck::SetBonus(int value) {
    multiple = value;
}
void Duck::StopPath() {}
void Duck::Fly() {}
void Duck::Dead() {}
void Duck::Hit() {}
void Duck::OnCreate() {}
void Duck::OnEnable() {}
void Duck::OnDisable() {}
engine::Task<> Duck::Fall(int life) {
    (void)life;
    co_return;
}
void Duck::DestroyFlightCopy() {}
