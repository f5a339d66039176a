#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectLayout.h"

namespace hari {

class GameObject;

/// Where a widget object sits on the screen. Scene files set it through the object keys of
/// rectLayoutKeys rather than as a component, and the dump shows it as the object's "rect";
/// an object without one lies at the default layout.
class RectTransform final : public Component, public RectLayout {
public:
    static void describe(TypeBuilder<RectTransform>& t) {
        t.internal()
            .field("anchor", &RectTransform::anchor)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("size", &RectTransform::size);
    }
};

/// The layout of `object`: its RectTransform's, or the default one when it has none.
const RectLayout& layoutOf(const GameObject& object);
/// The layout of `object` to change, adding its RectTransform when it has none. Not while the
/// object's component list is being walked.
RectLayout& rectOf(GameObject& object);

} // namespace hari
