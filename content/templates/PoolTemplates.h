#pragma once
// Placeholder templates for every kind the pool table names, registered with engine::Resources
// under the kind's name ("Duck", "FX_Die", ...). They carry only what other code finds on them
// (a duck's hit collider on "NonPlayer", a toast's label, a shop slot's CaseSlot, arm and model
// container) until the real objects replace them under the same names.

namespace content {

// Registers (or replaces) the placeholder templates in the current runtime's resources.
void RegisterPoolTemplates();

}  // namespace content
