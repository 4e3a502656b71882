#pragma once
// Shared fixture for the time-attack round: the scene-flow fixture (60 Hz steps, log capture,
// trace record) plus a progress manager, the HUD's time-attack widgets and end panel, and a round
// whose component starts on the next step. Helpers follow a label's text through time.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/data/DataManager.h"
#include "game/app/GameManager.h"
#include "game/hud/IngameUIManger.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/TimeAttackMode.h"
#include "game/hunt/UIScreenEndGame.h"
#include "game/hunt/UITimeAttack.h"
#include "tests/game/app/AppFixture.h"

namespace hunttest {

using engine::GameObject;

// A text a label showed, from when on (real seconds since the runtime started).
struct Shown {
    double time;
    std::string text;
};

class TimeAttackTest : public gametest::AppTest {
protected:
    TimeAttackTest() {
        systems = GameObject::Create("Systems");
        data = systems->AddComponent<DataManager>();
        game = systems->AddComponent<GameManager>();
        game->SetCurrentMode(GameMode::TIME_ATTACK);
        // A spawner without a zone: its loops run and spawn nothing.
        GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
        BuildHud();
    }

    // The widgets of the HUD's time-attack group and its end panel, as a scene wires them.
    void BuildHud() {
        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<engine::Canvas>();
        hud = canvas->AddComponent<IngameUIManger>();
        ui = GameObject::Create("TimeAttackGroup")->AddComponent<UITimeAttack>();
        ui->tmpCountdown = Widget<engine::Label>("Countdown");
        ui->tmpTimer = Widget<engine::Label>("Timer");
        ui->imgClock = Widget<engine::Image>("Clock");
        ui->imgPauseClock = Widget<engine::Image>("PauseClock");
        ui->imgFreezeScreen = Widget<engine::Image>("Freeze");
        ui->tmpCountdown->GetGameObject()->SetActive(false);
        ui->imgPauseClock->GetGameObject()->SetActive(false);
        ui->imgFreezeScreen->GetGameObject()->SetActive(false);

        GameObject* panelObject = GameObject::Create("EndGame");
        panel = panelObject->AddComponent<UIScreenEndGame>();
        panel->cvg = panelObject->AddComponent<engine::CanvasGroup>();
        panel->tmpDuckKills = Widget<engine::Label>("Kills");
        panel->tmpCoin = Widget<engine::Label>("Coins");
        panel->Hide();
        hud->screenEndGame = panel;
    }

    // A round of `duration` seconds; it starts at the next step.
    TimeAttackMode* AddRound(int duration) {
        round = GameObject::Create("TimeAttackMode")->AddComponent<TimeAttackMode>();
        round->gameDuration = duration;
        round->tmpKill = Widget<engine::Label>("KillCount");
        return round;
    }

    template <class T>
    T* Widget(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    double Now() { return runtime.GetClock().GetUnscaledTime(); }
    // Whole frames adding up to `seconds` of real time.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // Steps `seconds` of real time and notes each new text the label shows, with when.
    std::vector<Shown> Follow(const engine::Label& label, double seconds) {
        std::vector<Shown> shown;
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Step();
            if (shown.empty() || shown.back().text != label.GetText()) {
                shown.push_back({Now(), label.GetText()});
            }
        }
        return shown;
    }

    static bool Active(const engine::Component* widget) {
        return widget->GetGameObject()->IsActiveSelf();
    }
    // Shoots a slow duck as the duck does: the clock stop, not waited for.
    void ShootSlowDuck() { engine::StartTask(round->A_PauseTimer(10.0f), round); }

    GameObject* systems = nullptr;  // the managers' object
    DataManager* data = nullptr;
    GameManager* game = nullptr;
    IngameUIManger* hud = nullptr;
    UITimeAttack* ui = nullptr;
    UIScreenEndGame* panel = nullptr;
    TimeAttackMode* round = nullptr;
};

}  // namespace hunttest
