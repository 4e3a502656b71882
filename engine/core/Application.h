#pragma once
// Application-wide settings and requests of the current runtime.

#include <string>

namespace engine {

class Application {
public:
    // Asks the runtime to quit at the end of this frame (quit callbacks run then).
    static void Quit();
    static bool IsQuitRequested();
    // Frames per second the frame driver aims for; -1 means as fast as the platform allows.
    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool GetRunInBackground();
    static void SetRunInBackground(bool run);
    static bool IsPaused();
    // The persistent data folder, without a trailing separator.
    static std::string PersistentDataPath();
};

}  // namespace engine
