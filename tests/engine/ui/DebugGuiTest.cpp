// The debug GUI pass: handlers draw labels during the render step, the last pass is recorded,
// and a handler's failure stays its own.

#include <stdexcept>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/DebugGui.h"

namespace uitest {
namespace {

// Draws a frame-time style label sized from the screen, as the game's overlay does.
class Overlay : public engine::Component, public engine::GuiHandler {
public:
    ENGINE_TYPE_NAME("Test.Overlay")

    explicit Overlay(std::string text) : text(std::move(text)) {}
    void OnGui() override {
        // Counted before the throw, so a pass in which the handler fails still shows up in the
        // count.
        ++passes;
        if (fail) {
            throw std::runtime_error("overlay broke");
        }
        const int w = engine::Screen::Width();
        const int h = engine::Screen::Height();
        // Both sizes use integer arithmetic: on a screen 1920 high, h * 2 / 100 is 3840 / 100 = 38
        // with the remainder dropped, and the font size is 3840 / 80 = 48.
        engine::DebugGui::Label({0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)},
                                text, {engine::TextAlignment::UpperLeft, h * 2 / 80, {1, 1, 0, 1}});
    }
    std::string text;
    bool fail = false;
    int passes = 0;
};

class DebugGuiTest : public UiTest {};

TEST_F(DebugGuiTest, LabelsOfTheLastPassAreRecordedHeadless) {
    auto* overlay = engine::GameObject::Create("fps")->AddComponent<Overlay>("16.7 ms (60 fps)");
    Step(3);
    const auto& pass = engine::DebugGui::GetLastPass();
    ASSERT_EQ(pass.size(), 1u) << "one pass, not an accumulation";
    EXPECT_EQ(pass[0].text, "16.7 ms (60 fps)");
    EXPECT_FLOAT_EQ(pass[0].rect.height, 38);
    EXPECT_FLOAT_EQ(pass[0].rect.width, 1080);
    EXPECT_EQ(pass[0].style.fontSize, 48);
    EXPECT_EQ(pass[0].style.color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(overlay->passes, 3);

    // A disabled component gets no OnGui call, so its count stays at 3, yet the step still
    // replaces the record: the last pass is now an empty one.
    overlay->SetEnabled(false);
    Step();
    EXPECT_TRUE(engine::DebugGui::GetLastPass().empty());
    EXPECT_EQ(overlay->passes, 3);
}

TEST_F(DebugGuiTest, FailingHandlerIsLoggedAndTheOthersDraw) {
    // The flag is set before the first step, so this handler throws in each pass of the test.
    engine::GameObject::Create("a")->AddComponent<Overlay>("a")->fail = true;
    engine::GameObject* b = engine::GameObject::Create("b");
    b->AddComponent<Overlay>("b");
    Step();
    ASSERT_EQ(engine::DebugGui::GetLastPass().size(), 1u);
    EXPECT_EQ(engine::DebugGui::GetLastPass()[0].text, "b");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "overlay broke"));

    // With b gone only the throwing handler is left, and b's label must not linger from the
    // earlier pass.
    engine::Object::Destroy(b);
    Step();
    Step();
    EXPECT_TRUE(engine::DebugGui::GetLastPass().empty());
}

TEST_F(DebugGuiTest, LabelOutsideThePassDrawsNothing) {
    engine::DebugGui::Label({0, 0, 10, 10}, "stray");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "outside the GUI pass"));
    // A negative width throws even outside the pass, whereas the valid rectangle above only logs
    // an error.
    EXPECT_THROW(engine::DebugGui::Label({0, 0, -1, 10}, "bad"), engine::ArgumentError);
    Step();
    EXPECT_TRUE(engine::DebugGui::GetLastPass().empty());
}

}  // namespace
}  // namespace uitest
