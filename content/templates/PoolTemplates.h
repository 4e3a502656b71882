#pragma once
// The templates of every kind the pool table names, registered with engine::Resources under the
// kind's name. The hunt's ducks and kill effects are its own (see HuntTemplates.h); the rest are
// placeholders that carry only what other code finds on them (a toast's label, a shop slot's
// CaseSlot, arm and model container) until the real objects replace them under the same names.

namespace content {

// Registers (or replaces) the templates in the current runtime's resources, so that the pool
// table can be read after it.
void RegisterPoolTemplates();

}  // namespace content
