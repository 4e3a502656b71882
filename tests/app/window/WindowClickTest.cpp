// A script's clicks played as the player's mouse in a real window give the game the same run as
// the headless runner's script does: the same events with the same fields, in the same order
// (times, frames and pixel positions left out, as the window's screen is smaller).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Json = nlohmann::json;

struct Click {
    double time;  // seconds of the run
    std::string path;
};

// The window front end with a player at the mouse: at each click's time the left button goes
// down on the widget's centre, as SDL reports it in window points, and comes up the next frame.
class ClickingFrontEnd final : public app::FrontEnd {
public:
    ClickingFrontEnd(std::unique_ptr<app::window::WindowFrontEnd> window, std::vector<Click> clicks)
        : window_(std::move(window)), clicks_(std::move(clicks)) {}

    void Attach(engine::Runtime& runtime) override { window_->Attach(runtime); }
    bool PollEvents() override {
        if (up_) {
            Push(SDL_MOUSEBUTTONUP, *up_);
            up_.reset();
        }
        if (next_ < clicks_.size() && now_ >= clicks_[next_].time - 1e-9) {
            const engine::GameObject* widget = engine::GameObject::Find(clicks_[next_].path);
            const auto* rect =
                widget != nullptr ? widget->GetComponent<engine::RectTransform>() : nullptr;
            if (rect == nullptr) {
                ADD_FAILURE() << "no widget at " << clicks_[next_].path;
            } else {
                // The engine's screen counts from the lower left; the window from the upper left.
                const glm::vec2 centre = rect->GetScreenRect().Center();
                const glm::ivec2 at{static_cast<int>(centre.x),
                                    engine::Screen::Height() - 1 - static_cast<int>(centre.y)};
                Push(SDL_MOUSEMOTION, at);
                Push(SDL_MOUSEBUTTONDOWN, at);
                up_ = at;
            }
            ++next_;
        }
        return window_->PollEvents();
    }
    double NextFrame() override {
        const double step = window_->NextFrame();
        now_ += step;
        return step;
    }
    bool Present(double now) override { return window_->Present(now); }

private:
    static void Push(Uint32 type, glm::ivec2 at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = at.x;
            event.motion.y = at.y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        SDL_PushEvent(&event);
    }

    std::unique_ptr<app::window::WindowFrontEnd> window_;
    std::vector<Click> clicks_;
    size_t next_ = 0;
    double now_ = 0.0;
    std::optional<glm::ivec2> up_;
};

// The trace's game events: the script's own input lines go (the window run has none), and so do
// the fields that tell when and where.
std::vector<Json> GameEvents(const std::filesystem::path& trace) {
    std::vector<Json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        Json event = Json::parse(line);
        const std::string name = event["event"];
        if (name == "click" || name == "hold" || name == "press" || name == "move" ||
            name == "release") {
            continue;
        }
        for (const char* field : {"time", "game_time", "frame", "x", "y"}) {
            event.erase(field);
        }
        events.push_back(std::move(event));
    }
    return events;
}

class WindowClickTest : public apptest::FolderTest {};

TEST_F(WindowClickTest, MouseClicksInTheWindowPlayAsTheScriptsClicks) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<Click> clicks = {
        {8.0, "Canvas/Home/Shop"},      {11.0, "Canvas/Shop/Buy"},
        {14.0, "Canvas/Shop/Equip"},    {15.0, "Canvas/Shop/Back"},
        {16.0, "Canvas/Home/Play"},     {17.0, "Canvas/GameMode/Survive"},
        {18.0, "Canvas/GameMode/Back"},
    };
    app::RunOptions options;
    options.seed = 3;
    options.seconds = 19.0;
    options.services = apptest::kServicesNone;
    options.dataDir = (dir / "data").string();

    std::ofstream script(dir / "clicks.txt");
    for (const Click& click : clicks) {
        script << "at " << click.time << " click \"" << click.path << "\"\n";
    }
    script.close();
    app::RunOptions headless = options;
    headless.script = (dir / "clicks.txt").string();
    headless.trace = (dir / "headless.jsonl").string();
    std::ostringstream err;
    ASSERT_EQ(app::RunHeadless(headless, apptest::RegisterGameWithoutNotifications, err),
              app::kExitOk)
        << err.str();

    app::window::WindowSettings settings;
    settings.fixedFrames = true;
    settings.font = WINGSHOT_FONT;
    std::string error;
    std::unique_ptr<app::window::WindowFrontEnd> window =
        app::window::WindowFrontEnd::Open(settings, error);
    if (window == nullptr) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    }
    ClickingFrontEnd mouse(std::move(window), clicks);
    app::RunOptions windowed = options;
    windowed.trace = (dir / "window.jsonl").string();
    std::filesystem::remove_all(dir / "data");  // a first run again
    const int code =
        app::RunHeadless(windowed, apptest::RegisterGameWithoutNotifications, err, &mouse);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    ASSERT_EQ(code, app::kExitOk) << err.str();

    const std::vector<Json> expected = GameEvents(dir / "headless.jsonl");
    const std::vector<Json> seen = GameEvents(dir / "window.jsonl");
    ASSERT_GT(expected.size(), 10u);
    for (size_t i = 0; i < std::max(expected.size(), seen.size()); ++i) {
        ASSERT_LT(i, seen.size()) << "the window run stops short; next: " << expected[i].dump();
        ASSERT_LT(i, expected.size()) << "the window run goes on with " << seen[i].dump();
        ASSERT_EQ(seen[i], expected[i]) << "event " << i;
    }
}

}  // namespace
