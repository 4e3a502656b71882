#pragma once
// LoadingController: the loading scene (build index 0). When it starts it reads the remote values
// held at that moment (on every start the built-in ones, since cached and fetched values arrive in
// a later frame). With "appOpenAds" 1 it waits "time_load_startapp" seconds of real time, allows
// app-open ads, offers one, and moves on to the home scene without waiting for the ad; otherwise
// it moves on at once. The live-services objects must exist: they are read without a check.

#include "engine/core/Component.h"

class LoadingController : public engine::Component {
public:
    ENGINE_TYPE_NAME("LoadingController")

    // Build index of the home scene.
    static constexpr int kHomeBuildIndex = 1;

protected:
    void OnStart() override;

private:
    static void LoadHome();
};
