// The window on SDL's offscreen driver: SDL events pushed into it, read by the front end and seen
// through the engine's input and pause state, and the profiler's report of what a frame drew.
// Skipped where no OpenGL 3.3 context can be made.

#include "app/window/WindowFrontEnd.h"

#include "app/window/DrawList.h"
#include "app/window/SkyDome.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Profiler.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

// The GL driver keeps allocations of its own for the life of the process; the leak checker of a
// sanitizer build leaves out only those.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" WINGSHOT_SOURCE_DIR "/tests/app/window/lsan-gl.supp";
}

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::window::WindowSettings settings;
        settings.font = WINGSHOT_FONT;
        std::string error;
        window = app::window::WindowFrontEnd::Open(settings, error);
        if (window == nullptr) {
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
        }
        runtime = std::make_unique<engine::Runtime>();
        window->Attach(*runtime);
    }
    void TearDown() override {
        runtime.reset();
        window.reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // Pushes the event, lets the window read it and, unless that paused the game, steps one
    // frame as the runner does; false once the window closed.
    bool Frame(SDL_Event event) {
        SDL_PushEvent(&event);
        const bool open = window->PollEvents();
        if (!runtime->IsApplicationPaused()) {
            runtime->Step(1.0 / 60.0);
        }
        return open;
    }
    static SDL_Event Button(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        return event;
    }
    static const engine::Touch& OnlyTouch() {
        EXPECT_EQ(engine::Input::TouchCount(), 1);
        return engine::Input::GetTouch(0);
    }

    std::unique_ptr<app::window::WindowFrontEnd> window;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(WindowTest, TheScreenIsTheWindowsDrawable) {
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
}

TEST_F(WindowTest, TheMouseIsTouchZeroFromTheBottomLeft) {
    ASSERT_TRUE(Frame(Button(SDL_MOUSEBUTTONDOWN, 100, 160)));
    EXPECT_EQ(OnlyTouch().phase, engine::TouchPhase::Began);
    EXPECT_EQ(OnlyTouch().fingerId, 0);
    EXPECT_EQ(OnlyTouch().position, glm::vec2(100.0f, 800.0f));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    ASSERT_TRUE(Frame(Motion(120, 160)));
    EXPECT_EQ(OnlyTouch().phase, engine::TouchPhase::Moved);
    ASSERT_TRUE(Frame(Button(SDL_MOUSEBUTTONUP, 120, 160)));
    EXPECT_EQ(OnlyTouch().phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
}

TEST_F(WindowTest, LosingFocusCancelsTheTouchLetsGoOfKeysAndPauses) {
    ASSERT_TRUE(Frame(Key(SDL_KEYDOWN, SDL_SCANCODE_F)));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::F));
    ASSERT_TRUE(Frame(Button(SDL_MOUSEBUTTONDOWN, 100, 160)));
    ASSERT_TRUE(Frame(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(runtime->IsApplicationPaused());
    // A paused game gets no frames; the next one after the focus comes back shows the cancel.
    ASSERT_TRUE(Frame(Window(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_FALSE(runtime->IsApplicationPaused());
    EXPECT_EQ(OnlyTouch().phase, engine::TouchPhase::Canceled);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::F));
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(WindowTest, EachFrameReportsWhatItDrewToTheProfiler) {
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    box->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube);
    runtime->Step(1.0 / 60.0);
    EXPECT_TRUE(window->Present(0.0));
    engine::RenderStats stats = engine::Profiler::GetRenderStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.vertices, 24);
    EXPECT_EQ(stats.triangles, 12);
    EXPECT_GT(stats.setPassCalls, 0);

    // The sky adds its dome and its sun; a hidden box draws nothing.
    engine::RenderSettings::Get().SetSkybox(std::make_shared<engine::Material>("Sky"));
    box->SetActive(false);
    EXPECT_TRUE(window->Present(0.0));
    stats = engine::Profiler::GetRenderStats();
    const app::window::SkyMesh sky = app::window::BuildSky(app::window::SkyDraw{}.tint);
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.vertices, static_cast<int64_t>(sky.vertices.size()));
    EXPECT_EQ(stats.triangles, static_cast<int64_t>(sky.indices.size() / 3));
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingEndsTheRun) {
    ASSERT_TRUE(Frame(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    ASSERT_TRUE(Frame(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)));
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Frame(quit));
}

}  // namespace
