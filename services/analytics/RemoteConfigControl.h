#pragma once
// RemoteConfigControl: the remote values that tune the ads, read by other code as public fields of
// `instance`. It lives on the persistent "Services" object. For now it holds the built-in values
// only (or what the template authors instead); the cached and fetched values come with the
// analytics service.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RemoteConfigControl : public engine::Component {
public:
    ENGINE_TYPE_NAME("RemoteConfigControl")

    // The registered component: the first one created (see services::RegisterFirstInstance).
    static inline engine::Ref<RemoteConfigControl> instance;

    // App-open ad switch: the loading scene offers its app-open ad only when this is 1.
    int appOpenAds = 1;
    // Whole seconds of real time the loading scene waits before that ad.
    int time_load_startapp = 6;

protected:
    void OnCreate() override;
};
