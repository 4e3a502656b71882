#include "game/app/TutorialManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TraceBus.h"
#include "engine/tasks/Awaiters.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/FrameworkUtility.h"

engine::Task<> TutorialManager::StartTutorial() {
    cts.emplace();
    const engine::CancellationToken token = cts->Token();
    // At launch the home scene's manager initialises the menus. Until that scene is there, the
    // accessor makes a temporary manager whose flag stays false.
    // A stop before the overlay shows ends the tutorial unseen, so it is not recorded as done.
    // The predicate is a named local on purpose: GCC 12 destroys a lambda temporary made inside a
    // co_await expression twice, which a captured token (a shared state) does not survive.
    const auto readyOrStopped = [token] {
        return token.IsCancellationRequested() || UIManager::Instance().isInitiated;
    };
    co_await engine::WaitUntil(readyOrStopped);
    if (token.IsCancellationRequested()) {
        co_return;
    }
    const bool stopped = co_await engine::Delay(kShowDelayMs, token);
    if (stopped) {
        co_return;
    }
    DataManager::Instance().SetIsCompletedTutorial(true);
    SetTutorial(true, kFadeInSeconds);
    for (int count = kCountFrom; count > 0;) {
        if (co_await engine::Delay(1000, token)) {
            co_return;
        }
        --count;
        ShowCount(count);
    }
    SetTutorial(false, kFadeOutSeconds);
    // The source exists only while a countdown runs, so a later stop has nothing to cancel.
    if (cts) {
        cts->Release();
        cts.reset();
    }
}

void TutorialManager::StopTutorial() {
    SetTutorial(false, kFadeOutSeconds);
    if (cts) {
        cts->Cancel();
        cts->Release();
        cts.reset();
    }
}

void TutorialManager::SetTutorial(bool isOn, float duration) {
    FrameworkUtility::SetActive(imgTut.Get(), isOn, duration);
}

void TutorialManager::ShowCount(int count) {
    const std::string text = std::to_string(count);
    tmpCountDown->SetText(text);
    engine::TraceBus::Emit("label_set",
                           {{"object", tmpCountDown->GetGameObject()->GetName()}, {"text", text}});
}
