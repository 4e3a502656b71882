#pragma once
// The names of the game's scenes. The loading scene is reached by the engine as build index 0 and
// the home scene first as build index 1, so "LoadingScene" is named nowhere else; "TutorialScene"
// is named but nothing loads it.

#include <string_view>

class SceneInfo {
public:
    static constexpr std::string_view LOADING = "LoadingScene";
    static constexpr std::string_view SIMULATION = "SimulationScene";
    static constexpr std::string_view PRACTICE = "PracticeScene";
    static constexpr std::string_view TIME_ATTACK = "TimeAttackScene";
    static constexpr std::string_view ENVIRONMENT = "EnvironmentScene";
    static constexpr std::string_view TUTORIAL = "TutorialScene";
    static constexpr std::string_view SURVIVE = "SurviveScene";
};
