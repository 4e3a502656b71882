/*
 * Runs the game's window: it opens SDL and an OpenGL context, turns window events into engine
 * input, paces frames and draws them. Open builds everything inside Impl or returns null with an
 * error text; Attach then ties the window to a runtime and starts the sound and the frame clock.
 * PollEvents, NextFrame and Present serve one turn of the main loop, and a false from PollEvents
 * or Present asks for its end. Impl holds what they share: the sizes that map the mouse to the
 * screen, the keys and buttons held, the pause flags and the frame times.
 */
#include "app/window/WindowFrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <bitset>
#include <chrono>
#include <thread>

#include <stb/stb_image_write.h>

#include "app/window/DrawList.h"
#include "app/window/GlRenderer.h"
#include "app/window/ScreenMapping.h"
#include "app/window/SoundOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Profiler.h"
#include "engine/render/Screen.h"
#include "engine/ui/DebugGui.h"

namespace app::window {

namespace {

// Maps a physical key position, whatever the keyboard layout, to the engine's key; a key with no
// counterpart here gives nullopt and is ignored by PollEvents. The ranges below rely on both enums
// numbering those keys in the same unbroken order: SDL_SCANCODE_C is two past A, so it becomes
// KeyCode::A + 2.
std::optional<engine::KeyCode> KeyOf(SDL_Scancode code) {
    using engine::KeyCode;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        // SDL numbers 0 after 9, so it cannot join the range from 1 to 9.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        // The back key shares Escape's code, and so its one entry in keysHeld too.
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

// Keeps every library loaded now (the GL driver and what it brought in) for the life of the
// process. The driver keeps allocations until exit; once SDL unloads it, a leak checker can no
// longer tell whose they are, and so cannot leave the driver's out of its report.
void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and needs no pinning.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                // RTLD_NOLOAD loads nothing new, it finds the library already present;
                // RTLD_NODELETE then keeps it mapped even after its last dlclose. The handle is
                // left open on purpose.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Anything but 0 would end the walk at this library.
            return 0;
        },
        nullptr);
}

}  // namespace

struct WindowFrontEnd::Impl {
    WindowSettings settings;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SoundOutput> sound;
    engine::Runtime* runtime = nullptr;
    MouseTouch mouse;
    // The drawable in pixels and the window in points; Resize keeps both at least 1 by 1, as
    // WindowToScreen divides by the window's size.
    glm::ivec2 drawable{1};
    glm::ivec2 points{1};
    // `last` is when the previous frame began, for measuring its length; `deadline` is when the
    // next may begin, used when the loop is paced by sleeping.
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point deadline = last;
    // Kept apart because either one alone pauses the game: a window that gains focus while still
    // marked minimised stays paused.
    bool minimised = false;
    bool unfocused = false;
    // What the player holds down, so that a focus loss lets it all go: the keys and buttons
    // released in another window would otherwise stay held in the game.
    std::bitset<engine::kKeyCodeCount> keysHeld;
    // Indexed by the engine's button numbers (0 left, 1 right, 2 middle), not SDL's.
    std::bitset<engine::kMouseButtonCount> buttonsHeld;

    // Tears down in the reverse order of use: the renderer while its GL context still exists, the
    // sound while SDL's audio still runs, then the context, the window and SDL itself. The null
    // checks matter because Open drops a half-built Impl when a step fails.
    ~Impl() {
        renderer.reset();
        sound.reset();
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    glm::vec2 ToScreen(int x, int y) const {
        return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, glm::vec2(points),
                              glm::vec2(drawable));
    }
    // Takes window points, not pixels. The far edges are outside: in a window 800 wide, x runs
    // from 0 to 799.
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < points.x && y < points.y; }

    // Passes a mouse event through MouseTouch and queues the touch change it yields, if there is
    // one, so the left button also acts as a finger. The event's position must already be in
    // screen pixels.
    void Mouse(const MouseEvent& event) {
        engine::Input& input = engine::Input::Get();
        if (const std::optional<TouchChange> change = mouse.Map(event)) {
            input.QueueTouch(engine::Input::kMouseFingerId, change->phase, change->position.x,
                             change->position.y);
        }
    }

    // Queues a release for whatever is still marked as held, then clears the marks. A real release
    // that arrives later finds its mark already cleared and is not queued a second time.
    void ReleaseAll() {
        engine::Input& input = engine::Input::Get();
        for (size_t key = 0; key < keysHeld.size(); ++key) {
            if (keysHeld[key]) {
                input.QueueKey(static_cast<engine::KeyCode>(key), false);
            }
        }
        for (size_t button = 0; button < buttonsHeld.size(); ++button) {
            if (buttonsHeld[button]) {
                input.QueueMouseButton(static_cast<int>(button), false);
            }
        }
        keysHeld.reset();
        buttonsHeld.reset();
        SDL_CaptureMouse(SDL_FALSE);
    }

    void SetPaused() {
        // The runtime is told only when the state changes, as this runs after each window event.
        // Before Attach there is no runtime to tell.
        if (runtime != nullptr && runtime->IsApplicationPaused() != (minimised || unfocused)) {
            runtime->SetApplicationPaused(minimised || unfocused);
        }
    }
};

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowSettings& settings,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow(
        "Wingshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        // From here on, returning early destroys `impl`, whose destructor undoes the steps already
        // taken.
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Has to follow the context's creation, which is what brings in the GL driver.
    KeepLoadedLibraries();
    // Acts on the context just made current. Where the display refuses vsync, NextFrame sleeps to
    // hold the frame rate instead.
    impl->vsync = SDL_GL_SetSwapInterval(1) == 0;
    try {
        // The renderer reports failure by throwing; here that becomes the same null and error text
        // as the other failures.
        impl->renderer = std::make_unique<GlRenderer>(settings.sprites, settings.font);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    auto frontEnd = std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(impl)));
    frontEnd->Resize();
    return frontEnd;
}

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
WindowFrontEnd::~WindowFrontEnd() = default;

// Reads both sizes anew, as a resize can change either, and passes the pixel size on to the
// engine. Open and Attach call it too, so the sizes are set before the first resize event.
void WindowFrontEnd::Resize() {
    SDL_GL_GetDrawableSize(impl_->window, &impl_->drawable.x, &impl_->drawable.y);
    SDL_GetWindowSize(impl_->window, &impl_->points.x, &impl_->points.y);
    impl_->drawable = glm::max(impl_->drawable, glm::ivec2(1));
    impl_->points = glm::max(impl_->points, glm::ivec2(1));
    engine::Screen::SetSize(impl_->drawable.x, impl_->drawable.y);
}

void WindowFrontEnd::Attach(engine::Runtime& runtime) {
    impl_->runtime = &runtime;
    Resize();
    impl_->sound = std::make_unique<SoundOutput>();
    impl_->sound->Attach();
    // Starting the clock last keeps loading time, and the opening of the audio device, out of the
    // first frame's length.
    impl_->last = std::chrono::steady_clock::now();
    impl_->deadline = impl_->last;
}

// Drains SDL's queue into the engine's input queue and returns false as soon as the player asks to
// quit, leaving later events unread. Keys and buttons are queued only when their held mark
// changes, so the engine sees presses and releases in turn.
bool WindowFrontEnd::PollEvents() {
    Impl& s = *impl_;
    engine::Input& input = engine::Input::Get();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        return false;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Resize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        s.minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        s.minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        s.unfocused = true;
                        // The touch is told of the loss first, then the keys and buttons are let
                        // go and the mouse capture ends.
                        s.Mouse({MouseEvent::Kind::FocusLost, {}, false});
                        s.ReleaseAll();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        s.unfocused = false;
                        break;
                    default:
                        break;
                }
                // Runs once the flags are up to date, so the pause follows from both together.
                s.SetPaused();
                break;
            case SDL_MOUSEMOTION: {
                const glm::vec2 p = s.ToScreen(event.motion.x, event.motion.y);
                // The position is queued before the touch change that it may cause.
                input.QueueMouseMove(p.x, p.y);
                s.Mouse({MouseEvent::Kind::Move, p, s.Inside(event.motion.x, event.motion.y)});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                // SDL numbers the middle button 2 and the right one 3, while the engine has them
                // the other way round as 2 and 1. Other buttons give -1 and are skipped.
                const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                              : -1;
                if (button < 0) {
                    break;
                }
                const glm::vec2 p = s.ToScreen(event.button.x, event.button.y);
                // Queued ahead of the button, so that a click lands where it was made even if no
                // motion event came first.
                input.QueueMouseMove(p.x, p.y);
                if (s.buttonsHeld[static_cast<size_t>(button)] != down) {
                    s.buttonsHeld[static_cast<size_t>(button)] = down;
                    input.QueueMouseButton(button, down);
                }
                if (button == 0) {
                    s.Mouse({down ? MouseEvent::Kind::LeftDown : MouseEvent::Kind::LeftUp, p,
                             s.Inside(event.button.x, event.button.y)});
                }
                // Held outside the window, the mouse still reports where it went.
                SDL_CaptureMouse(s.mouse.IsDown() ? SDL_TRUE : SDL_FALSE);
                break;
            }
            case SDL_MOUSEWHEEL:
                input.QueueScroll(static_cast<float>(event.wheel.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat of a held key is dropped; the engine gets one press and one release.
                if (event.key.repeat == 0) {
                    if (const auto key = KeyOf(event.key.keysym.scancode)) {
                        const bool down = event.type == SDL_KEYDOWN;
                        const auto index = static_cast<size_t>(*key);
                        if (s.keysHeld[index] != down) {
                            s.keysHeld[index] = down;
                            input.QueueKey(*key, down);
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
    return true;
}

// Waits until the next frame is due, if the loop has to pace itself, and returns the seconds to
// advance the game by. That is the time since the last call, including the sleep, or exactly 1 /
// fps with fixed frames (0.02 at 50 fps) however long the frame really took. The fps setting must
// be above 0.
double WindowFrontEnd::NextFrame() {
    Impl& s = *impl_;
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / s.settings.fps));
    if (!s.vsync && !s.settings.fixedFrames) {
        // Without vsync nothing else holds the loop to the frame rate. Fixed frames run as fast
        // as they are drawn, as the headless run's do (a display's vsync still paces them).
        s.deadline = std::max(s.deadline + step, std::chrono::steady_clock::now() - step);
        std::this_thread::sleep_until(s.deadline);
    }
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - s.last).count();
    s.last = now;
    return s.settings.fixedFrames ? 1.0 / s.settings.fps : real;
}

// Collects what is to be drawn, draws it, takes the screenshot once it is due and shows the frame.
// Returns false when the run should end after the screenshot.
bool WindowFrontEnd::Present(double now) {
    Impl& s = *impl_;
    const SceneDrawList scene = BuildSceneDrawList(s.drawable);
    // World-space canvases are seen through the main camera (else the last one drawn).
    const CameraView* camera = nullptr;
    if (scene.mainCamera >= 0) {
        camera = &scene.cameras[static_cast<size_t>(scene.mainCamera)];
    } else if (!scene.cameras.empty()) {
        camera = &scene.cameras.back();
    }
    const std::vector<UiDraw> ui = BuildUiDrawList(camera);
    const engine::RenderStats stats =
        s.renderer->Draw(scene, ui, engine::DebugGui::GetLastPass(), s.drawable);
    engine::Profiler::ReportRenderStats(stats);
    bool keepGoing = true;
    if (s.settings.screenshotTime && !screenshotTaken_ && now >= *s.settings.screenshotTime) {
        // Read before the swap, after which the back buffer's contents are undefined.
        const std::vector<uint8_t> pixels = GlRenderer::ReadPixels(s.drawable);
        // Four bytes a pixel with no padding, so a row of 1080 pixels is 4320 bytes.
        if (stbi_write_png(s.settings.screenshotFile.c_str(), s.drawable.x, s.drawable.y, 4,
                           pixels.data(), s.drawable.x * 4) == 0) {
            screenshotError_ = "cannot write the screenshot '" + s.settings.screenshotFile + "'";
        }
        // Set even if writing failed, so that it is not tried again on each later frame; the
        // failure stays in screenshotError_.
        screenshotTaken_ = true;
        keepGoing = !s.settings.endAfterScreenshot;
    }
    // The last frame is still shown when the run is about to end.
    SDL_GL_SwapWindow(s.window);
    return keepGoing;
}

}  // namespace app::window
