#pragma once
// UIManager: the home scene's menu manager. It registers the screens and popups given as its
// editor data under their class full names, switches between them, remembers the screen shown
// before, offers the back key (Escape, the phone's back button) to them and shows floating toast
// messages. It lives in the home scene only; elsewhere reading Instance() makes the temporary
// manager of the singleton base, whose registries are empty.
//
// Sections: editor data | registration | screens | popups | toasts | other operations
//
// Errors: ShowScreen<T>, HideScreen<T> and the popup operations raise engine::NullReferenceError
// for a type that is not registered; the by-name operations ignore an unknown name. Showing or
// hiding something already in that state only logs "<name> has been shown already!" or
// "<name> has been hide already!" at error level. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/singletons/MonoSingleton.h"
#include "framework/ui/PopupBase.h"
#include "framework/ui/ScreenBase.h"

class UIManager : public MonoSingleton<UIManager> {
public:
    ENGINE_TYPE_NAME("UIManager")

    // A toast fades out while it rises to this world height, over this many seconds.
    static constexpr float kToastSeconds = 0.5f;
    static constexpr float kToastHeight = 200.0f;

    // --- Editor data -----------------------------------------------------------------------------

    // Background switched by SetActiveBG.
    engine::Ref<engine::GameObject> BG;
    // The screens and popups, in editor order; the back key tries them from the last.
    std::vector<engine::Ref<ScreenBase>> arrScreens;
    std::vector<engine::Ref<PopupBase>> arrPopups;

    // --- Registration ----------------------------------------------------------------------------

    // Logs "UIManager OnInit" (error level), then registers each screen and popup under its
    // GetName() and initiates it (so each starts hidden and its OnInit runs once). A repeated name
    // is skipped with "Invalid screen name <name> of gameObject <object>" (or "Invalid popup
    // name ..."); the first one wins. A missing entry is skipped with an error. Then isInitiated.
    void OnInit();
    // False until OnInit has registered everything.
    bool isInitiated = false;

    // --- Screens ---------------------------------------------------------------------------------

    // The screen registered under T's full name, if it is a T; else nullptr.
    template <class T>
    T* GetScreen() const {
        return dynamic_cast<T*>(GetScreenByName(T::StaticTypeName()));
    }
    // The live screen registered under that full name, or nullptr.
    ScreenBase* GetScreenByName(std::string_view screenName) const;
    // Hides the current screen (it becomes the last one) and shows T's.
    template <class T>
    T* ShowScreen() {
        T* screen = RequireScreen<T>();
        ShowRegistered(*screen);
        return screen;
    }
    // Hides T's screen, which becomes the last one; the current screen stays as it is.
    template <class T>
    T* HideScreen() {
        T* screen = RequireScreen<T>();
        HideRegistered(*screen);
        return screen;
    }
    void ShowScreenByName(std::string_view screenName);
    void HideScreenByName(std::string_view screenName);
    // Hides the current screen, shows the last one, and makes the former current one the last.
    // Nothing when there is no last screen.
    void BackToLastScreen();
    // The screen shown now and the one before it; nullptr when none (or destroyed).
    ScreenBase* GetCurrentScreen() const { return currentScreen_.Get(); }
    ScreenBase* GetLastScreen() const { return lastScreen_.Get(); }

    // --- Popups ----------------------------------------------------------------------------------

    template <class T>
    T* GetPopup() const {
        return dynamic_cast<T*>(GetPopupByName(T::StaticTypeName()));
    }
    PopupBase* GetPopupByName(std::string_view popupName) const;
    // Shows T's popup; the previous current popup becomes the last one.
    template <class T>
    T* ShowPopup() {
        T* popup = RequirePopup<T>();
        ShowRegistered(*popup);
        return popup;
    }
    // Hides T's popup; it stops being the current one.
    template <class T>
    T* HidePopup() {
        T* popup = RequirePopup<T>();
        HideRegistered(*popup);
        return popup;
    }
    // Hide() on every popup of arrPopups.
    void HideAllPopups();
    PopupBase* GetCurrentPopup() const { return currentPopup_.Get(); }
    PopupBase* GetLastPopup() const { return lastPopup_.Get(); }

    // --- Toasts ----------------------------------------------------------------------------------

    // Takes a text label from the pool (kind UI_Toast) under the manager at local zero, shows
    // `content` in opaque white, and over kToastSeconds of scaled time fades it out (in-quad) while
    // it rises to world height kToastHeight. Then the label goes back to the pool, and after that
    // onCompleted runs, if given. engine::NullReferenceError (the copy given back) when the pool's
    // UI_Toast template has no engine::Label.
    void ShowToast(const std::string& content, std::function<void()> onCompleted = nullptr);

    // --- Other operations ------------------------------------------------------------------------

    // Release() on every screen, then every popup.
    void Release();
    // Refill arrScreens or arrPopups with every ScreenBase or PopupBase below the manager,
    // inactive ones included.
    void ReloadScreens();
    void ReloadPopups();
    // Switches the background on or off; engine::NullReferenceError without one.
    void SetActiveBG(bool isOn);

protected:
    // The back key: offered to the popups from the last to the first, then to the screens, until
    // one takes it.
    void OnUpdate() override;

private:
    template <class T>
    T* RequireScreen() const {
        T* screen = GetScreen<T>();
        if (screen == nullptr) {
            throw engine::NullReferenceError("UIManager: no screen is registered as " +
                                             std::string(T::StaticTypeName()));
        }
        return screen;
    }
    template <class T>
    T* RequirePopup() const {
        T* popup = GetPopup<T>();
        if (popup == nullptr) {
            throw engine::NullReferenceError("UIManager: no popup is registered as " +
                                             std::string(T::StaticTypeName()));
        }
        return popup;
    }
    void ShowRegistered(ScreenBase& screen);
    void HideRegistered(ScreenBase& screen);
    void ShowRegistered(PopupBase& popup);
    void HideRegistered(PopupBase& popup);

    std::map<std::string, engine::Ref<ScreenBase>, std::less<>> dicScreens_;
    std::map<std::string, engine::Ref<PopupBase>, std::less<>> dicPopups_;
    engine::Ref<ScreenBase> currentScreen_;
    engine::Ref<ScreenBase> lastScreen_;
    engine::Ref<PopupBase> currentPopup_;
    engine::Ref<PopupBase> lastPopup_;
};
