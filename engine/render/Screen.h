#pragma once
// The size of the drawable area in pixels, for everything that maps screen points (cameras, the
// UI canvas). Process-wide, like the window: the front end sets it, headless runs keep the
// portrait phone size. Tests that change it put it back.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    // Raises ArgumentError unless both are at least 1.
    static void SetSize(int width, int height);
};

}  // namespace engine
