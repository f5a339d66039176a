#pragma once

namespace hari::events {

/// Registers the event step runner, its activator and the event helpers.
void registerEventsTypes();

} // namespace hari::events
