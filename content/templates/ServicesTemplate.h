#pragma once
// The "Services" template: the persistent live-services object that Bootstrapper::Execute
// instantiates before the first scene loads. For now it holds RemoteConfigControl (with its
// built-in values) and AdsManager, both on the root: those managers keep their own object across
// loads, and only a root object can be kept.

namespace content {

// Registers (or replaces) the template in the current runtime's resources.
void RegisterServicesTemplate();

}  // namespace content
