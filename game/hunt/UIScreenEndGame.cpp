#include "game/hunt/UIScreenEndGame.h"

#include <string>

#include "engine/core/Time.h"
#include "framework/util/FrameworkUtility.h"
#include "game/app/AdRequests.h"
#include "game/app/GameManager.h"

void UIScreenEndGame::Show(int kills, int coin) {
    FrameworkUtility::SetActive(cvg.Get(), true, 0.5f);
    tmpDuckKills->SetText(std::to_string(kills));
    tmpCoin->SetText(std::to_string(coin));
}

void UIScreenEndGame::Hide() {
    FrameworkUtility::SetActive(cvg.Get(), false, 0.0f);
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
