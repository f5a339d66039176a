#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::wardrobe {

/// A prize of experience on a reward's outcome object: every time the object is shown it adds
/// `amount` to the experience counter and writes the amount into its caption, so what the
/// screen promises is what the player gets.
class ExperiencePrize final : public Component {
public:
    /// Key of the experience counter.
    std::string prefs = "Experience";
    /// Points added each time the prize shows.
    int amount = 10;
    /// The caption; "{0}" stands for the amount.
    std::string caption = "Won: +{0} EXP";
    /// Where the caption is written; the own text when unset.
    Ref<Text> label;

    /// Pays the prize and shows its caption.
    void onEnable() override;

    static void describe(TypeBuilder<ExperiencePrize>& t) {
        t.field("prefs", &ExperiencePrize::prefs)
            .field("amount", &ExperiencePrize::amount)
            .field("caption", &ExperiencePrize::caption)
            .field("label", &ExperiencePrize::label);
    }

private:
    /// Adds the prize to the character's experience.
    void addToCharacter();
};

} // namespace hari::wardrobe
