#include "game/flow/FillImageAnim.h"

#include "engine/core/GameObject.h"
#include "game/shared/Switch.h"

namespace hari::flow {

namespace {

const float fillStep = 0.02f;
/// Fifty steps of 0.02 add up to a hair under 1 in floats; that counts as there.
const float fillTolerance = 1e-4f;

} // namespace

void FillImageAnim::onEnable() {
    if (!loadingFill && !gameObject().children().empty() && gameObject().children().front())
        loadingFill = gameObject().children().front()->getComponent<Image>();
    if (!shared::requireRef(*this, "loadingFill", loadingFill))
        return;
    defaultFill = loadingFill->fillAmount();
    loadingFill->setFillAmount(0.0f);
    invoke("Delay", 0.2f);
}

void FillImageAnim::Delay() { startRoutine(loading()); }

Routine FillImageAnim::loading() {
    // A target of 0.5 takes 25 frames.
    while (loadingFill && loadingFill->fillAmount() < defaultFill - fillTolerance) {
        loadingFill->setFillAmount(loadingFill->fillAmount() + fillStep);
        co_await nextFrame();
    }
}

} // namespace hari::flow
