/*
 * Forwards each call to the clock of whichever runtime is current at that moment, so no time state
 * is held here.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
Clock& C() {
    return Runtime::Current().GetClock();
}
}  // namespace

float Time::DeltaTime() {
    return C().GetDeltaTime();
}
float Time::UnscaledDeltaTime() {
    return C().GetUnscaledDeltaTime();
}
float Time::FixedDeltaTime() {
    return C().GetFixedDeltaTime();
}
double Time::CurrentTime() {
    return C().GetTime();
}
double Time::UnscaledTime() {
    return C().GetUnscaledTime();
}
double Time::FixedTime() {
    return C().GetFixedTime();
}
int Time::FrameCount() {
    return C().GetFrameCount();
}
float Time::TimeScale() {
    return C().GetTimeScale();
}
// The one call here that writes: the new scale applies to every reader of that clock.
void Time::SetTimeScale(float scale) {
    C().SetTimeScale(scale);
}

}  // namespace engine
