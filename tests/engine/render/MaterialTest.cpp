// Material properties, and the profiler counters the debug overlays read.

#include "engine/render/Material.h"

#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/render/Profiler.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::LogLevel;
using engine::Material;

// Checks that material properties are stored by name and kind, and that the profiler passes on
// frame time, memory use and whatever the renderer last reported. The log captured by the fixture
// is part of the result, since reading a missing property warns instead of throwing.
class MaterialTest : public RuntimeTest {};

TEST_F(MaterialTest, PropertiesRoundTripAndMissingOnesWarnNamingThem) {
    auto sky = std::make_shared<Material>("Sky_Autumn");
    EXPECT_FALSE(sky->HasProperty("_Rotation"));
    sky->SetFloat("_Rotation", 275.5f);
    sky->SetColor("_Tint", {0.5f, 0.6f, 0.7f, 1.0f});
    EXPECT_EQ(sky->GetFloat("_Rotation"), 275.5f);
    EXPECT_EQ(sky->GetColor("_Tint"), glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_TRUE(sky->HasProperty("_Rotation"));
    EXPECT_TRUE(sky->HasProperty("_Tint"));
    // Checked before the failing reads: neither asking whether a property exists nor reading a
    // present one may warn.
    EXPECT_TRUE(log.Entries().empty());

    // A missing property reads as zero, so callers carry on after the warning.
    EXPECT_EQ(sky->GetFloat("_Exposure"), 0.0f);
    EXPECT_EQ(sky->GetColor("_Rotation"), glm::vec4(0.0f)) << "a float is not a colour";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Sky_Autumn' has no float property '_Exposure'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no colour property '_Rotation'"));

    sky->SetColor("_Rotation", glm::vec4(1.0f));  // a name holds one kind of value
    EXPECT_EQ(sky->GetColor("_Rotation"), glm::vec4(1.0f));
    // Setting the colour replaced the float under that name, so the old 275.5 is gone.
    EXPECT_EQ(sky->GetFloat("_Rotation"), 0.0f);
    EXPECT_THROW(sky->SetFloat("", 1.0f), engine::ArgumentError);

    // The sky in use is the same material: turning it is seen through the settings.
    engine::RenderSettings::Get().SetSkybox(sky);
    sky->SetFloat("_Rotation", 20.0f);
    EXPECT_EQ(engine::RenderSettings::Get().GetSkybox()->GetFloat("_Rotation"), 20.0f);
}

TEST_F(MaterialTest, ProfilerCountsRealFrameTimeMemoryAndTheRenderersReport) {
    engine::Time::SetTimeScale(0.0f);
    runtime.Step(0.05);
    EXPECT_FLOAT_EQ(engine::Profiler::FrameTime(), 0.05f) << "real time, not scaled";
    // 1 << 20 is one mebibyte, a floor that a running process easily exceeds.
    EXPECT_GT(engine::Profiler::SystemUsedMemory(), 1 << 20);

    const engine::RenderStats headless = engine::Profiler::GetRenderStats();
    EXPECT_EQ(headless.setPassCalls + headless.drawCalls + headless.vertices + headless.triangles,
              0);
    engine::Profiler::ReportRenderStats({.drawCalls = 12, .vertices = 34000, .triangles = 15000});
    Step();
    // The report outlives a frame in which no new one arrives.
    EXPECT_EQ(engine::Profiler::GetRenderStats().vertices, 34000);
    // The counters are static, so they are zeroed again for later tests that expect no renderer.
    engine::Profiler::ReportRenderStats({});
}

}  // namespace
}  // namespace enginetest
