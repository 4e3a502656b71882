/*
 * Static front for the current runtime: each call looks up Runtime::Current() afresh and reads or
 * sets its state, so nothing is cached here and a runtime must be current. The exception is the
 * data path, which DataFolder works out without a runtime.
 */
#include "engine/core/Application.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Runtime.h"

namespace engine {

void Application::Quit() {
    Runtime::Current().RequestQuit();
}
bool Application::IsQuitRequested() {
    return Runtime::Current().IsQuitRequested();
}
int Application::GetTargetFrameRate() {
    return Runtime::Current().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Runtime::Current().targetFrameRate = fps;
}
bool Application::GetRunInBackground() {
    return Runtime::Current().runInBackground;
}
void Application::SetRunInBackground(bool run) {
    Runtime::Current().runInBackground = run;
}
bool Application::IsPaused() {
    return Runtime::Current().IsApplicationPaused();
}
std::string Application::PersistentDataPath() {
    return DataFolder::PathString();
}

}  // namespace engine
