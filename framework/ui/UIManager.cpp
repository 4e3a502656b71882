// Sections: registration | screens | popups | toasts | other operations (and the back key)

#include "framework/ui/UIManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "framework/pool/PrefabManager.h"

namespace {

using Vorn::Prefab::Manager::PrefabManager;

// Registers each live entry under its GetName(); `kind` is "screen" or "popup" for the messages.
template <class Base, class Init>
void Register(const std::vector<engine::Ref<Base>>& entries,
              std::map<std::string, engine::Ref<Base>, std::less<>>& registry,
              const std::string& kind, const UIManager* manager, Init&& initiate) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Base* entry = entries[i].Get();
        if (entry == nullptr) {
            // The index is logged because a missing entry has no name to report.
            engine::Log::Error("UIManager: " + kind + " entry " + std::to_string(i) +
                                   " is missing and was skipped",
                               manager);
            continue;
        }
        const std::string name = entry->GetName();
        if (registry.contains(name)) {
            engine::Log::Error("Invalid " + kind + " name " + name + " of gameObject " +
                                   entry->GetGameObject()->GetName(),
                               manager);
            continue;
        }
        // Registered before it is initiated, so an entry's OnInit can already find itself by name.
        // Entries later in the list are not there yet.
        registry.emplace(name, entry);
        initiate(*entry);
    }
}

// The registries compare with std::less<>, so a string_view is looked up without building a
// std::string. The type held is the base; GetScreen<T> and GetPopup<T> do the cast.
template <class Base>
Base* Lookup(const std::map<std::string, engine::Ref<Base>, std::less<>>& registry,
             std::string_view name) {
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.Get();
}

}  // namespace

// --- Registration --------------------------------------------------------------------------------

void UIManager::OnInit() {
    engine::Log::Error("UIManager OnInit", this);
    // Screens go first: a popup's OnInit can find every registered screen, while a screen's OnInit
    // runs before this call has registered any popup.
    Register(arrScreens, dicScreens_, "screen", this,
             [this](ScreenBase& screen) { screen.Initiate(*this); });
    Register(arrPopups, dicPopups_, "popup", this, [](PopupBase& popup) { popup.Initiate(); });
    isInitiated = true;
}

// --- Screens -------------------------------------------------------------------------------------

ScreenBase* UIManager::GetScreenByName(std::string_view screenName) const {
    return Lookup(dicScreens_, screenName);
}

void UIManager::ShowScreenByName(std::string_view screenName) {
    if (ScreenBase* screen = GetScreenByName(screenName)) {
        ShowRegistered(*screen);
    }
}

void UIManager::HideScreenByName(std::string_view screenName) {
    if (ScreenBase* screen = GetScreenByName(screenName)) {
        HideRegistered(*screen);
    }
}

// Makes the screen current and the former current one the last. With Home current, showing Shop
// hides Home and leaves Shop as current and Home as last.
void UIManager::ShowRegistered(ScreenBase& screen) {
    if (screen.IsShow()) {
        engine::Log::Error(screen.GetName() + " has been shown already!", this);
        return;
    }
    if (ScreenBase* current = currentScreen_.Get()) {
        lastScreen_ = current;
        // The current screen may be hidden already, since HideRegistered leaves currentScreen_
        // set. It still becomes the last one, but is not hidden twice.
        if (!current->IsHide()) {
            current->Hide();
        }
    }
    // Set before Show, because OnShow can run inside that call and may ask for the current screen.
    currentScreen_ = &screen;
    screen.Show();
}

void UIManager::HideRegistered(ScreenBase& screen) {
    if (screen.IsHide()) {
        engine::Log::Error(screen.GetName() + " has been hide already!", this);
        return;
    }
    // Hiding the current screen makes it the last one too, as currentScreen_ keeps its value.
    // BackToLastScreen then shows that same screen again.
    lastScreen_ = &screen;
    screen.Hide();
}

void UIManager::BackToLastScreen() {
    ScreenBase* target = lastScreen_.Get();
    if (target == nullptr) {
        return;
    }
    // Kept aside because currentScreen_ is overwritten before lastScreen_ takes the old value.
    // With Shop current and Home last, one call swaps them and a second call swaps them back. With
    // no current screen, lastScreen_ ends up null.
    ScreenBase* former = currentScreen_.Get();
    if (former != nullptr && !former->IsHide()) {
        former->Hide();
    }
    currentScreen_ = target;
    target->Show();
    lastScreen_ = former;
}

// --- Popups --------------------------------------------------------------------------------------

PopupBase* UIManager::GetPopupByName(std::string_view popupName) const {
    return Lookup(dicPopups_, popupName);
}

// Unlike a screen, the former popup is not hidden, so several popups can be shown at once. The new
// one becomes current after Show returns, so an OnShow that runs inside the call still sees the
// former one as current.
void UIManager::ShowRegistered(PopupBase& popup) {
    if (popup.IsShow()) {
        engine::Log::Error(popup.GetName() + " has been shown already!", this);
        return;
    }
    popup.Show();
    if (PopupBase* current = currentPopup_.Get()) {
        lastPopup_ = current;
    }
    currentPopup_ = &popup;
}

void UIManager::HideRegistered(PopupBase& popup) {
    if (popup.IsHide()) {
        engine::Log::Error(popup.GetName() + " has been hide already!", this);
        return;
    }
    popup.Hide();
    // Hiding a popup other than the current one leaves currentPopup_ alone. When the current one
    // is hidden, the last popup is not moved up into its place.
    if (currentPopup_.Get() == &popup) {
        currentPopup_ = nullptr;
    }
}

void UIManager::HideAllPopups() {
    for (const auto& popup : arrPopups) {
        if (popup) {
            // Goes straight to Hide, past the check in HideRegistered, so popups that are hidden
            // already run their hide again and no error is logged.
            popup->Hide();
        }
    }
}

// --- Toasts --------------------------------------------------------------------------------------

void UIManager::ShowToast(const std::string& content, std::function<void()> onCompleted) {
    PrefabManager& pool = PrefabManager::Instance();
    engine::GameObject* toast = pool.Spawn(Vorn::Prefab::API::PrefabType::UI_Toast, GetTransform());
    auto* label = toast->GetComponent<engine::Label>();
    if (label == nullptr) {
        // Given back before the throw, since the caller never receives the copy and could not
        // return it.
        pool.Recycle(toast);
        throw engine::NullReferenceError(
            "UIManager::ShowToast: the UI_Toast template has no Label to show the text");
    }
    label->SetText(content);
    engine::TraceBus::Emit("toast", {{"text", content}});
    // A label from the pool may have been faded to alpha 0 by an earlier toast, so it is made
    // opaque before the new fade.
    label->SetColor(glm::vec4(1.0f));
    engine::UiTweens::Fade(label, 0.0f, kToastSeconds).SetEase(engine::Ease::InQuad);
    engine::Tweens::MoveAxis(toast->GetTransform(), engine::Tweens::Axis::Y, kToastHeight,
                             kToastSeconds)
        .OnComplete(
            [copy = engine::Ref<engine::GameObject>(toast), onCompleted = std::move(onCompleted)] {
                // The copy goes back first, so onCompleted can itself show a toast and find this
                // label free for use.
                PrefabManager::Instance().Recycle(copy.Get());
                if (onCompleted) {
                    onCompleted();
                }
            });
}

// --- Other operations ----------------------------------------------------------------------------

void UIManager::Release() {
    for (const auto& screen : arrScreens) {
        if (screen) {
            screen->Release();
        }
    }
    for (const auto& popup : arrPopups) {
        if (popup) {
            popup->Release();
        }
    }
}

// Refills the list only. The registries are filled in OnInit, so a screen first found here cannot
// be looked up by name or shown through the manager until it is registered there.
void UIManager::ReloadScreens() {
    arrScreens.clear();
    for (ScreenBase* screen : GetComponentsInChildren<ScreenBase>(true)) {
        arrScreens.emplace_back(screen);
    }
}

void UIManager::ReloadPopups() {
    arrPopups.clear();
    for (PopupBase* popup : GetComponentsInChildren<PopupBase>(true)) {
        arrPopups.emplace_back(popup);
    }
}

void UIManager::SetActiveBG(bool isOn) {
    BG->SetActive(isOn);
}

// Walks the editor lists and not the current popup or screen, so hidden entries are asked too:
// each Back has to decide for itself whether it should take the key. With popups A, B and screen
// S, the order is B, A, S.
void UIManager::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    for (auto it = arrPopups.rbegin(); it != arrPopups.rend(); ++it) {
        if (*it && (*it)->Back()) {
            return;
        }
    }
    for (auto it = arrScreens.rbegin(); it != arrScreens.rend(); ++it) {
        if (*it && (*it)->Back()) {
            return;
        }
    }
}
