#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context, portrait by default and
// resizable. It feeds the mouse (the left button as touch 0), the wheel and the keys to the
// engine's input queue, pauses the game while the window is minimised or loses focus (as a phone
// does when the app goes to the background), ends the run when the window closes, draws every
// frame and plays the sounds. Frames follow the wall clock (vsync where the driver grants it,
// else its own pacing); with fixed frames each one steps 1 / fps and only vsync paces them.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/HeadlessRunner.h"
#include "app/window/MouseTouch.h"

namespace app::window {

struct WindowSettings {
    int width = 540;  // window points
    int height = 960;
    int fps = 60;              // the frame rate paced to, and with fixedFrames the step
    bool fixedFrames = false;  // steps of exactly 1 / fps instead of the real time that passed
    std::optional<double> screenshotTime;  // real seconds of the run
    std::string screenshotFile;            // PNG
    bool endAfterScreenshot = false;       // the run ends once the screenshot is written
    std::filesystem::path sprites;         // folder of the sprites' PNG files
    std::filesystem::path font;            // .ttf
};

class WindowFrontEnd final : public FrontEnd {
public:
    // Opens the window and its context; nullptr with `error` set when there is no display or no
    // OpenGL 3.3 core context to be had.
    static std::unique_ptr<WindowFrontEnd> Open(const WindowSettings& settings, std::string& error);
    ~WindowFrontEnd() override;
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    void Attach(engine::Runtime& runtime) override;
    bool PollEvents() override;
    double NextFrame() override;
    bool Present(double now) override;

    // Whether the screenshot asked for was written; empty while none is due, else the error.
    bool ScreenshotTaken() const { return screenshotTaken_; }
    const std::string& ScreenshotError() const { return screenshotError_; }

private:
    struct Impl;
    explicit WindowFrontEnd(std::unique_ptr<Impl> impl);
    void Resize();

    std::unique_ptr<Impl> impl_;
    bool screenshotTaken_ = false;
    std::string screenshotError_;
};

}  // namespace app::window
