/*
 * Finds an object's layout, falling back to shared defaults for reading and adding a RectTransform
 * only when the layout is to be changed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace hari {

const RectLayout& layoutOf(const GameObject& object) {
    // Static because it is returned by reference and has to outlive the call.
    static const RectLayout defaults;
    const RectTransform* rect = object.getComponent<RectTransform>();
    return rect ? *rect : defaults;
}

RectLayout& rectOf(GameObject& object) {
    if (RectTransform* rect = object.getComponent<RectTransform>())
        return *rect;
    return object.addComponent<RectTransform>();
}

} // namespace hari
