#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::kits {

/// The package's on-screen message line: a text that shows a short notice for a while.
class MessageLine final : public Component {
public:
    /// Where the notice is written; the own text when unset.
    Ref<Text> text;
    /// Seconds of real time a notice stays.
    float holdSeconds = 3.0f;

    /// Takes the own text when none is set, and starts empty.
    void onCreate() override;
    /// Shows `message` for `holdSeconds`, replacing the notice on show.
    void Show(std::string message);

    static void describe(TypeBuilder<MessageLine>& t) {
        t.field("text", &MessageLine::text)
            .field("holdSeconds", &MessageLine::holdSeconds)
            .operation("Show", &MessageLine::Show);
    }

private:
    Routine clearLater();

    RoutineHandle clearing;
};

} // namespace hari::kits
