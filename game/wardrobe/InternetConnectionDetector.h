#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::wardrobe {

/// Shows one of two indicator objects, frame by frame, as the device has a network
/// connection or not.
class InternetConnectionDetector final : public Component {
public:
    /// Shown while there is a connection (optional).
    Ref<GameObject> adainternet;
    /// Shown while there is none (optional).
    Ref<GameObject> takadainternet;

    void onUpdate() override { CheckInternetConnection(); }
    /// Switches the indicators to the reachability of this moment.
    void CheckInternetConnection();

    static void describe(TypeBuilder<InternetConnectionDetector>& t) {
        t.field("adainternet", &InternetConnectionDetector::adainternet)
            .field("takadainternet", &InternetConnectionDetector::takadainternet)
            .operation("CheckInternetConnection", &InternetConnectionDetector::CheckInternetConnection);
    }
};

} // namespace hari::wardrobe
