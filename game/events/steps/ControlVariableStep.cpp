#include "game/events/steps/Steps.h"

#include <cstdint>

namespace hari::events::steps {

void controlVariable(EventSetting& step) {
    if (!step.checkTableIndex(step.intVar))
        return;
    int& value = EventSetting::globalInt[static_cast<std::size_t>(step.intVar)];
    // Wide arithmetic, then wrapped to 32 bits, so overflowing scene values wrap rather than
    // being undefined.
    const std::int64_t a = value;
    const std::int64_t b = step.intVar2;
    std::int64_t result = a;
    switch (step.math) {
    case IntValueSet::Equal: result = b; break;
    case IntValueSet::Plus: result = a + b; break;
    case IntValueSet::Minus: result = a - b; break;
    case IntValueSet::Multiply: result = a * b; break;
    case IntValueSet::Divide: result = b == 0 ? 0 : a / b; break;
    }
    value = static_cast<int>(static_cast<std::uint32_t>(result));
    step.NextEvent();
}

} // namespace hari::events::steps
