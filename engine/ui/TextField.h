#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ButtonBinding.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hari {

/// A line the player types into. Being edited, it takes the typed text (printable characters
/// only, up to `maxLength` of them), Backspace takes the last character back, "Submit"
/// (Return, the pad's first button) confirms and "Cancel" (Escape, the pad's second button)
/// puts back the text it had before. Left and right (keys or the pad's directions) and the
/// Suggest operation cycle through `suggestions`, for players without a keyboard. Drawn with a
/// caret while edited.
class TextField final : public Widget {
public:
    /// What is written.
    std::string text;
    /// Most characters (not bytes) the text takes.
    int maxLength = 16;
    /// Size of the letters in layout pixels.
    int fontSize = 24;
    /// Colour of the letters.
    math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Where the text sits inside the widget's rectangle.
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Texts offered in turn by Suggest and the left and right keys.
    std::vector<std::string> suggestions;
    /// Calls made when the text is confirmed.
    std::vector<ButtonBinding> onSubmit;
    /// Calls made when editing is cancelled.
    std::vector<ButtonBinding> onCancel;

    /// Starts taking typed text, keeping the text there is.
    void edit();
    /// Ends editing and runs the onSubmit calls.
    void submit();
    /// Ends editing with the text it had before and runs the onCancel calls.
    void cancel();
    /// Adds `typed` as typing it would: unprintable characters are left out and the text stops
    /// at `maxLength`.
    void type(const std::string& typed);
    /// Takes the last character back.
    void erase();
    /// Replaces the text with the next suggestion.
    void suggest();
    /// True while it takes typed text.
    bool isEditing() const { return editing; }

    void onUpdate() override;
    void onDisable() override;

    static void describe(TypeBuilder<TextField>& t) {
        t.field("text", &TextField::text)
            .field("maxLength", &TextField::maxLength)
            .check("maxLength", [](const TextField& f) { return f.maxLength > 0 ? std::string() : "must be above 0"; })
            .field("fontSize", &TextField::fontSize)
            .field("color", &TextField::color)
            .field("alignment", &TextField::alignment)
            .field("suggestions", &TextField::suggestions)
            .field("onSubmit", &TextField::onSubmit)
            .field("onCancel", &TextField::onCancel)
            .operation("Edit", &TextField::edit)
            .operation("Submit", &TextField::submit)
            .operation("Cancel", &TextField::cancel)
            .operation("Type", &TextField::type)
            .operation("Erase", &TextField::erase)
            .operation("Suggest", &TextField::suggest);
    }

private:
    void step(int by);
    void run(const std::vector<ButtonBinding>& bindings, const char* list);

    bool editing = false;
    // The frame editing began: the press that began it is not also the one that confirms it.
    std::int64_t editingSince = -1;
    std::string before;
    int suggestion = -1;
};

} // namespace hari
