#pragma once
// The game's ad requests. The ad front lives on the persistent services object; a scene run
// without it (a test stage, a scene loaded on its own) skips the request with an error instead of
// failing the button that asked, and the continuation does not run.

#include <functional>
#include <string>

namespace AdRequests {

// An interstitial at `placement`, waiting out the interval between ads; `actionDone` runs once.
void Interstitial(const std::string& placement, std::function<void()> actionDone);
// A rewarded video at `placement`; `reward` runs at most once.
void Rewarded(const std::string& placement, std::function<void()> reward);

}  // namespace AdRequests
