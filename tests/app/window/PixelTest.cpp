// What the window shows, checked pixel by pixel: the binary runs in a real window on a virtual X
// display (Xvfb with Mesa's software renderer) and writes its frame as a PNG at a chosen time.
// Skipped, saying why, where no virtual display can be started.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"

namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // RGBA rows from the top

    // `x`, `y` in pixels from the upper-left corner.
    Rgb At(int x, int y) const {
        const size_t i =
            4 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    double MeanBrightness() const {
        double sum = 0.0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3.0;
        }
        return sum / (static_cast<double>(width) * height);
    }
};

// A point of the 1080 x 1920 reference canvas (origin lower left), which the game's canvases fit
// to the window's width, as the window's pixel (origin upper left).
struct Pixel {
    int x;
    int y;
};
Pixel FromReference(float x, float y, const Frame& frame) {
    const float scale = static_cast<float>(frame.width) / 1080.0f;
    return {static_cast<int>(x * scale), frame.height - 1 - static_cast<int>(y * scale)};
}

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

bool Near(Rgb c, Rgb want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

class PixelTest : public apptest::FolderTest {
protected:
    static constexpr int kK98 = 16;

    void SetUp() override {
        FolderTest::SetUp();
        if (apptest::RunCommand("command -v xvfb-run").exitCode != 0) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it): no virtual "
                            "display to open the window on";
        }
    }

    // The frame shown `time` seconds into a run of `script` (may be empty) on a fresh data folder
    // named `data`, at fixed 1/32 s frames in a 540 x 960 window.
    Frame Shot(double time, const std::string& script, const std::string& data,
               bool sniper = false) {
        if (sniper) {
            // A player past the tutorial with a sniper rifle, the one gun with a scope, equipped.
            DataSave record = apptest::PastTutorialRecord();
            record.equippedWeaponID = kK98;
            record.weaponUnlocked = {1, kK98};
            apptest::WriteSave(dir / data, record);
        }
        std::string scriptArg;
        if (!script.empty()) {
            const std::filesystem::path file = dir / (data + ".txt");
            std::ofstream(file) << script;
            scriptArg = " --script " + file.string();
        }
        const std::filesystem::path png = dir / (data + ".png");
        const std::string command =
            "xvfb-run -a -s '-screen 0 1280x1024x24' env -u SDL_VIDEODRIVER "
            "SDL_AUDIODRIVER=dummy " +
            apptest::kGlLeakSuppressions +
            " " WINGSHOT_BINARY " --window 540x960 --fps 32 --seed 4 --screenshot " +
            std::to_string(time) + " " + png.string() + " --data-dir " + (dir / data).string() +
            " --services " + apptest::kServicesNone + scriptArg;
        const apptest::ProcessResult run = apptest::RunCommand(command);
        const std::string& output = run.output;
        Frame frame;
        if (output.find("xvfb-run: error") != std::string::npos) {
            noDisplay = output;  // the test skips: no frame was drawn
            return frame;
        }
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << output;
        int channels = 0;
        stbi_uc* pixels = stbi_load(png.c_str(), &frame.width, &frame.height, &channels, 4);
        if (pixels == nullptr) {
            ADD_FAILURE() << "no PNG written: " << output;
            return frame;
        }
        frame.pixels.assign(pixels, pixels + 4 * frame.width * frame.height);
        stbi_image_free(pixels);
        EXPECT_EQ(frame.width, 540);
        EXPECT_EQ(frame.height, 960);
        return frame;
    }

    std::string noDisplay;  // why the virtual display could not be started, once it could not
};

// Two shots of one first run's home screen: shown alone, then under the tutorial overlay that
// opens a second after the home scene.
TEST_F(PixelTest, HomeScreenThenTheFirstRunTutorialOverIt) {
    const Frame home = Shot(6.5, "", "home");
    const Frame tutorial = Shot(7.5, "", "tutorial");
    if (!noDisplay.empty()) {
        GTEST_SKIP() << "no virtual display could be started: " << noDisplay;
    }
    if (home.pixels.empty() || tutorial.pixels.empty()) {
        return;
    }
    // The play button: 600 x 180 canvas units, 340 above the bottom, centred; sampled clear of its
    // caption. Its colour is the menus' button blue (0.16, 0.45, 0.78).
    const Rgb buttonBlue{41, 115, 199};
    struct Probe {
        const char* where;
        float x;
        float y;
        bool inside;
    };
    const Probe probes[] = {
        {"left end of Play", 270.0f, 380.0f, true},
        {"right end of Play", 810.0f, 480.0f, true},
        {"below Play", 540.0f, 320.0f, false},
        {"left of Play", 220.0f, 430.0f, false},
    };
    for (const Probe& probe : probes) {
        const Pixel p = FromReference(probe.x, probe.y, home);
        const Rgb c = home.At(p.x, p.y);
        EXPECT_EQ(Near(c, buttonBlue, 12), probe.inside)
            << probe.where << " at " << p.x << ", " << p.y << " is " << Describe(c);
    }
    // The overlay dims the whole screen and writes its countdown in white at the centre.
    const Pixel play = FromReference(270.0f, 380.0f, tutorial);
    const Rgb dimmed = tutorial.At(play.x, play.y);
    EXPECT_LT(dimmed.b, buttonBlue.b * 3 / 4)
        << "the play button under the overlay is " << Describe(dimmed);
    EXPECT_LT(tutorial.MeanBrightness(), home.MeanBrightness() * 0.75);
    int white = 0;
    for (int y = 500; y < 560; ++y) {
        for (int x = 230; x < 310; ++x) {
            white += Near(tutorial.At(x, y), {255, 255, 255}, 40) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 50) << "no countdown text at the centre of the overlay";
}

// A time-attack round with the view turned at the nearest duck every frame: the duck fills the
// centre of the view, in its body's brown and unlike the sky and fields around it.
TEST_F(PixelTest, ADuckAimedAtSitsInTheMiddleOfTheView) {
    const std::string hunt =
        "at 18 click \"Canvas/Home/Play\"\n"
        "at 19 click \"Canvas/GameMode/TimeAttack\"\n"
        "from 24 to 30 every 0.03125 aim nearest\n";
    const Frame frame = Shot(25.5, hunt, "hunt");
    if (!noDisplay.empty()) {
        GTEST_SKIP() << "no virtual display could be started: " << noDisplay;
    }
    if (frame.pixels.empty()) {
        return;
    }
    // Lit and shaded, the body keeps far more red than green; the fields (about (115, 74, 23)),
    // the hills and the sky keep much less.
    int duck = 0;
    for (int y = 478; y < 483; ++y) {
        for (int x = 268; x < 273; ++x) {
            const Rgb c = frame.At(x, y);
            duck += c.r > 2 * c.b && 10 * c.r > 19 * c.g ? 1 : 0;
        }
    }
    EXPECT_GE(duck, 20) << "the centre of the view is " << Describe(frame.At(270, 480));
    const Rgb field = frame.At(270, 700);
    EXPECT_LT(10 * field.r, 19 * field.g) << "the field below is " << Describe(field);
}

// The sniper rifle's scope darkens the view around its sight: the Aim button's click puts it up.
TEST_F(PixelTest, TheScopeDarkensTheView) {
    const std::string hunt =
        "at 10 click \"Canvas/Home/Play\"\n"
        "at 11 click \"Canvas/GameMode/TimeAttack\"\n";
    const Frame plain = Shot(19.0, hunt, "plain", true);
    const Frame scoped = Shot(19.0, hunt + "at 18.5 click \"HuntCanvas/Aim\"\n", "scoped", true);
    if (!noDisplay.empty()) {
        GTEST_SKIP() << "no virtual display could be started: " << noDisplay;
    }
    if (plain.pixels.empty() || scoped.pixels.empty()) {
        return;
    }
    EXPECT_LT(scoped.MeanBrightness(), plain.MeanBrightness() * 0.8)
        << "with the scope " << scoped.MeanBrightness() << ", without " << plain.MeanBrightness();
}

}  // namespace
