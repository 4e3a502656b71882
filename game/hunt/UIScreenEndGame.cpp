#include "game/hunt/UIScreenEndGame.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "framework/util/FrameworkUtility.h"
#include "game/app/AdRequests.h"
#include "game/app/GameManager.h"

void UIScreenEndGame::Show(int kills, int coin) {
    FrameworkUtility::SetActive(cvg.Get(), true, 0.5f);
    tmpDuckKills->SetText(std::to_string(kills));
    tmpCoin->SetText(std::to_string(coin));
    shown_ = true;
    engine::TraceBus::Emit("screen_shown", {{"screen", TypeName()}});
}

void UIScreenEndGame::Hide() {
    FrameworkUtility::SetActive(cvg.Get(), false, 0.0f);
    // The HUD hides the panel at every hunt's start; only a panel that showed is announced.
    if (shown_) {
        shown_ = false;
        engine::TraceBus::Emit("screen_hidden", {{"screen", TypeName()}});
    }
}

void UIScreenEndGame::OnClicked_BtnHome() {
    // A panel opened while paused must not hand a frozen game to the home scene.
    engine::Time::SetTimeScale(1.0f);
    AdRequests::Interstitial("time_attack_home",
                             [] { GameManager::Instance().ChangeGameMode(GameMode::SIMULATION); });
}

void UIScreenEndGame::OnClicked_BtnReplay() {
    engine::Time::SetTimeScale(1.0f);
    AdRequests::Interstitial("time_attack_replay", [] {
        GameManager& game = GameManager::Instance();
        game.ChangeGameMode(game.CurrentMode());
    });
}
