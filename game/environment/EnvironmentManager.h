#pragma once
// EnvironmentManager: dresses the hunting field when its scene starts (nature music, a random sky
// rotation, a look picked from the presets, the dog's run-in and the decorative ducks' flight) and
// turns the sky every frame. It lives in the hunting field and is chosen afresh with each load.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/tasks/Routines.h"
#include "framework/singletons/MonoSingleton.h"
#include "game/environment/EnvData.h"

class EnvironmentManager : public MonoSingleton<EnvironmentManager> {
public:
    ENGINE_TYPE_NAME("EnvironmentManager")

    // Seconds of scaled time between the run-in's start and the decorative ducks' flight.
    static constexpr double kIntroDelaySeconds = 3.0;
    // The decorative ducks' flight: world height reached, depth travelled towards -z, radius of
    // the random scatter around the goal, and the range of its seconds (scaled, both ends in).
    static constexpr float kDuckFlightHeight = 15.0f;
    static constexpr float kDuckFlightDepth = 10.0f;
    static constexpr float kDuckFlightScatter = 3.0f;
    static constexpr float kDuckFlightMinSeconds = 1.0f;
    static constexpr float kDuckFlightMaxSeconds = 2.0f;

    // --- Editor data -----------------------------------------------------------------------------

    engine::Ref<engine::Light> dirLight;
    // The presets; entry 0 is the look of the field before the tutorial is completed. At least
    // one is needed.
    std::vector<EnvData> envDatas;
    // Degrees per second of game time that the sky turns; 0 keeps it still.
    float skyboxRotateSpeed = 0.0f;
    // Season objects; a preset shows exactly the one at its seasonId.
    std::vector<engine::Ref<engine::GameObject>> seasons;
    // Decorative ducks standing in the field until the intro sends them off.
    std::vector<engine::Ref<engine::Transform>> ducks;

    // Applies one preset drawn from envDatas, each equally likely. ArgumentError when there are
    // none.
    void RandomEnvironment();
    // Sets the sky in use to a random "_Rotation" in 0..360 degrees (both ends in); nothing when
    // no sky is set.
    void RotateSkyBox();
    // Sends every decorative duck up and away over 1..2 s of scaled time; each one's object is
    // switched off as it arrives.
    void Intro();

protected:
    // Starts the field's start-up routine.
    void OnStart() override;
    // Turns the sky in use to game time x skyboxRotateSpeed, unless the speed is 0.
    void OnUpdate() override;

private:
    // Music, the look (random once the tutorial is completed, else the dog hidden and preset 0),
    // then the sky's random rotation on the sky that look put up; with the tutorial completed,
    // the dog's run-in (not waited for) and, 3 s later, the ducks' flight. Runs on scaled time and
    // ends with this component.
    engine::Routine StartField();
    // Switches the preset's effect on, puts up its sky and light colour, and shows its season.
    void SetEnvironment(const EnvData& envData);
    // ArgumentError naming this component when there are no presets.
    void RequirePresets() const;
};
