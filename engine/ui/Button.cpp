#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cassert>

namespace hari {

void Button::press() {
    if (!isActiveAndEnabled() || !interactable) {
        log::warning("Button '{}' is hidden or not interactable; the press does nothing", gameObject().id);
        return;
    }
    run(onClick, "onClick");
}

void Button::hover() {
    if (isActiveAndEnabled() && interactable)
        run(onHover, "onHover");
}

// A call may change the list it came from (a bound operation that rewires the button), so the
// calls run from a copy.
void Button::run(const std::vector<ButtonBinding>& bindings, const char* list) {
    if (running) {
        log::error("Button '{}': its {} calls lead back to the button itself; the loop is cut", gameObject().id, list);
        return;
    }
    running = true;
    // A call may change the very list it came from (a scene reload, an edited binding): walk a copy.
    const std::vector<ButtonBinding> calls = bindings; // NOLINT(performance-unnecessary-copy-initialization)
    for (std::size_t i = 0; i < calls.size(); ++i)
        call(calls[i], list, i);
    running = false;
}

void Button::call(const ButtonBinding& binding, const char* list, std::size_t index) {
    assert(binding.type && "a binding names the type of its component");
    GameObject* target = binding.target.get();
    Component* component = target ? target->getComponent(*binding.type) : nullptr;
    if (!component) {
        log::error("Button '{}': {}[{}] calls {}.{} on an object that no longer has one", gameObject().id, list, index,
                   binding.type->name, binding.operation.name());
        return;
    }
    host().call(*component, binding.operation, binding.argument);
}

} // namespace hari
