#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace hari::flow {

/// Fills a bar or ring from empty up to the fill it had, each time it is shown.
class FillImageAnim final : public Component {
public:
    /// The image to fill; the first child's image when unset.
    Ref<Image> loadingFill;
    /// The fill to reach, taken from the image when shown.
    float defaultFill = 0.0f;

    /// Empties the image and starts filling it 0.2 seconds later.
    void onEnable() override;
    /// Starts the filling.
    void Delay();

    static void describe(TypeBuilder<FillImageAnim>& t) {
        t.field("loadingFill", &FillImageAnim::loadingFill)
            .field("defaultFill", &FillImageAnim::defaultFill)
            .operation("Delay", &FillImageAnim::Delay);
    }

private:
    Routine loading();
};

} // namespace hari::flow
