#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/BlendShapes.h"

#include <array>
#include <string_view>

namespace hari::wardrobe {

/// Makes the character blink now and then: a free-running pass timer walks the eyes through
/// close, half-close and open, and a random check every `interval` seconds arms a blink that
/// shows the rest of the running pass on blend shape 7 of the eye mesh.
class Ag001_AutoBlink final : public Component {
public:
    /// Phase of the current pass.
    enum class Status { Close = 0, HalfClose = 1, Open = 2 };

    /// The blend shape of the eye mesh that closes the eyelids.
    static constexpr int eyelidShape = 7;

    /// While false no weight is written.
    bool isActive = true;
    /// The eye mesh (required).
    Ref<BlendShapes> ref_SMR_EYE_DEF;
    /// Weights for closed, half-closed and open eyes, on the 0 … 100 scale.
    float ratio_Close = 85.0f;
    float ratio_HalfClose = 20.0f;
    float ratio_Open = 0.0f;
    /// Whether the current pass has begun.
    bool timerStarted = false;
    /// A blink is armed.
    bool isBlink = false;
    /// Length of one pass, seconds.
    float timeBlink = 0.4f;
    /// Time left in the current pass, seconds.
    float timeRemining = 0.0f;
    /// A random draw above it arms a blink.
    float threshold = 0.3f;
    /// Seconds between random checks.
    float interval = 3.0f;
    /// Phase of the current pass.
    Status eyeStatus = Status::Close;

    /// Restarts the pass and begins the random checks.
    void onStart() override;
    /// Runs the pass timer.
    void onUpdate() override;
    /// Shows an armed blink in the phase the timer reached this frame.
    void onAfterUpdate() override;

    /// Makes the next frame begin a new pass.
    void ResetTimer();
    /// Write the closed, half-closed or open weight on the eyelid shape.
    void SetCloseEyes();
    void SetHalfCloseEyes();
    void SetOpenEyes();

    static void describe(TypeBuilder<Ag001_AutoBlink>& t);

private:
    Routine RandomChange();
    void setEyelid(float weight);
    /// True when the eye mesh is set and has the eyelid shape; logs the fault once.
    bool eyeMeshUsable();

    bool faultReported = false;
};

} // namespace hari::wardrobe

namespace hari {

template <>
struct EnumNames<wardrobe::Ag001_AutoBlink::Status> {
    static constexpr auto names = std::to_array<std::string_view>({"Close", "HalfClose", "Open"});
};

} // namespace hari

namespace hari::wardrobe {

// Defined after EnumNames<Status>, which the eyeStatus field needs complete.
inline void Ag001_AutoBlink::describe(TypeBuilder<Ag001_AutoBlink>& t) {
    t.field("isActive", &Ag001_AutoBlink::isActive)
        .field("ref_SMR_EYE_DEF", &Ag001_AutoBlink::ref_SMR_EYE_DEF)
        .field("ratio_Close", &Ag001_AutoBlink::ratio_Close)
        .field("ratio_HalfClose", &Ag001_AutoBlink::ratio_HalfClose)
        .field("ratio_Open", &Ag001_AutoBlink::ratio_Open)
        .field("timerStarted", &Ag001_AutoBlink::timerStarted)
        .field("isBlink", &Ag001_AutoBlink::isBlink)
        .field("timeBlink", &Ag001_AutoBlink::timeBlink)
        .field("timeRemining", &Ag001_AutoBlink::timeRemining)
        .field("threshold", &Ag001_AutoBlink::threshold)
        .field("interval", &Ag001_AutoBlink::interval)
        .field("eyeStatus", &Ag001_AutoBlink::eyeStatus)
        .operation("ResetTimer", &Ag001_AutoBlink::ResetTimer)
        .operation("SetCloseEyes", &Ag001_AutoBlink::SetCloseEyes)
        .operation("SetHalfCloseEyes", &Ag001_AutoBlink::SetHalfCloseEyes)
        .operation("SetOpenEyes", &Ag001_AutoBlink::SetOpenEyes);
}

} // namespace hari::wardrobe
