/*
 * Plays fights in worlds built on the bundled scene folder and watches what the player would see
 * and hear. One test sets up a small foe by hand to time the hit flash; the other drives the ghost
 * in the school by holding Fire1 and follows its health panel, the flashes and sounds, the defeat
 * banner and the stored rewards. Short-lived effects are sampled right after a frame, because a
 * later look could miss them.
 */
#include "support/SceneFolderWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/DrawnList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyHud.h"
#include "game/combat/HitFlash.h"
#include "game/combat/Status.h"

#include <algorithm>

namespace hari::test {
namespace {

using nlohmann::json;

// Looks at the sounds playing at this moment, so a caller must ask soon after the frame that
// starts the clip; once it has ended the answer is false.
bool playing(World& world, const std::string& clip) {
    for (const PlayedSound& s : world.audio().playing())
        if (s.clip == clip)
            return true;
    return false;
}

TEST(CombatHitFlash, EachFallOfHealthFlashesTheBodyAndSoundsThenTheOwnMaterialReturns) {
    SceneFolderWorld w(bundledScenes());
    // The renderer and the emitter sit on children that HitFlash reaches by reference. The emitter
    // is off and its particles live 10 s, so the live count shows burst sparks alone and does not
    // shrink during the test.
    w.load({{"objects",
             {{{"id", "foe"},
               {"position", {2, 0, 3}},
               {"components",
                {{{"type", "Status"}, {"maxHealth", 50}, {"health", 50}},
                 {{"type", "HitFlash"},
                  {"body", "#look"},
                  {"flashMaterial", "HitFlash"},
                  {"hitSound", "Hit"},
                  {"flashSeconds", 0.2},
                  {"sparks", "#sparks"},
                  {"sparkCount", 6}}}}},
              {{"id", "look"}, {"parent", "foe"}, {"components", {{{"type", "MeshRenderer"}, {"material", "Enemy"}}}}},
              {{"id", "sparks"},
               {"parent", "foe"},
               {"components", {{{"type", "ParticleEmitter"}, {"emitting", false}, {"lifetime", 10}}}}}}}});
    w.frames(1);
    auto& status = *w.object("foe").getComponent<combat::Status>();
    auto& flash = *w.object("foe").getComponent<combat::HitFlash>();
    const MeshRenderer& look = *w.object("look").getComponent<MeshRenderer>();
    status.Healing(5);
    w.frames(1);
    EXPECT_FALSE(flash.flashing()) << "healing is no hit";
    const ParticleEmitter& sparks = *w.object("sparks").getComponent<ParticleEmitter>();
    EXPECT_EQ(sparks.liveCount(), 0u);

    // One fall of health must bring the flash material, the sound and the burst of six sparks by
    // the end of the next frame.
    status.OnDamage(7);
    w.frames(1);
    EXPECT_TRUE(flash.flashing());
    EXPECT_EQ(look.material.name, "HitFlash");
    EXPECT_TRUE(playing(w.world, "Hit"));
    EXPECT_EQ(sparks.liveCount(), 6u) << "and bursts in sparks";
    w.run(0.1f);
    // The second hit comes about 0.1 s into the 0.2 s flash. After a further 0.15 s the first
    // flash would be over, but the restarted one still has 0.05 s to go; the last 0.1 s takes it
    // past its end.
    status.OnDamage(7);
    w.run(0.15f);
    EXPECT_EQ(look.material.name, "HitFlash") << "a second hit starts the flash again";
    w.run(0.1f);
    EXPECT_FALSE(flash.flashing());
    EXPECT_EQ(look.material.name, "Enemy") << "the body's own material comes back";
}

// The old wing's ghost, fought in the bundled school as a player fights it: Fire1 held.
struct SchoolFight {
    // Lets the scene settle for two frames, then puts the ghost 1.5 units ahead of the hero along
    // his facing and only then activates it, so it never acts from its old place. Two more frames
    // let the fight and its panel start.
    SchoolFight() : w(bundledScenes(), "School") {
        w.frames(2);
        GameObject& hero = w.object("player");
        ghost().setPosition(hero.position() + hero.forward() * 1.5f);
        ghost().setActive(true);
        w.frames(2);
    }
    // Also finds the ghost while it is inactive, which the constructor relies on. Once the ghost
    // is beaten, use findById instead, as the test below does.
    GameObject& ghost() { return w.object("schoolGhost"); }
    // Asks about the whole parent chain, so an active object under a hidden parent counts as not
    // shown.
    bool shown(const std::string& id) { return w.object(id).activeInHierarchy(); }
    /// Whether the last frame put `words` on the screen.
    bool onScreen(const std::string& words) {
        // The text must match a drawn item exactly; a part of a longer line does not count.
        const std::vector<DrawnItem>& items = w.world.drawn.items();
        return std::any_of(items.begin(), items.end(), [&](const DrawnItem& item) { return item.text == words; });
    }
    int stored(const std::string& key) { return w.world.prefs().getInt(key); }

    SceneFolderWorld w;
};

TEST(CombatEnemyHud, TheGhostsHealthShowsWhileItFightsItsHitsFlashAndItsDefeatTellsWhatItBrought) {
    SchoolFight f;
    EXPECT_TRUE(f.shown("ghostPanel")) << "the ghost is after Hari";
    EXPECT_TRUE(f.onScreen("Old Wing Ghost"));
    const Image& fill = *f.w.object("ghostHealthFill").getComponent<Image>();
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
    EXPECT_TRUE(f.onScreen("E: check"));
    EXPECT_FALSE(f.onScreen("G: ghost form")) << "no ghost form to take yet";
    const ModelRenderer& body = *f.w.object("schoolGhostBody").getComponent<ModelRenderer>();
    // Read before the fight because the stored values need not start at zero; the rewards are
    // checked as differences.
    const int bravery = f.stored("Bravery"), money = f.stored("Money");

    f.w.world.input.press("Fire1");
    bool flashed = false, sounded = false;
    float lowestFill = 1.0f;
    // The loop ends when the ghost is removed, or after 1200 frames, 20 s at 60 a second, so a
    // fight that cannot be won fails the assertion below instead of hanging.
    for (int frame = 0; frame < 60 * 20 && f.w.world.findById("schoolGhost"); ++frame) {
        f.w.frames(1);
        // The frame just run may have removed the ghost. Leave before touching `body`, a reference
        // taken while the ghost was alive.
        if (!f.w.world.findById("schoolGhost"))
            break;
        // Flash and sound come and go between hits, so each is remembered once seen.
        flashed = flashed || body.material.name == "HitFlash";
        sounded = sounded || playing(f.w.world, "Hit");
        lowestFill = std::min(lowestFill, fill.fillAmount());
    }
    f.w.world.input.release("Fire1");
    ASSERT_EQ(f.w.world.findById("schoolGhost"), nullptr) << "Fire1 held beats the ghost";
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(sounded);
    EXPECT_LT(lowestFill, 0.5f) << "the bar followed the ghost's health down";

    // Gives the HUD one frame in which to notice that its ghost is gone, hide the panel and raise
    // the banner.
    f.w.frames(1);
    EXPECT_FALSE(f.shown("ghostPanel")) << "the bar goes with its ghost";
    ASSERT_TRUE(f.shown("ghostBanner"));
    f.w.run(0.5f);
    EXPECT_EQ(f.stored("Bravery"), bravery + 1);
    EXPECT_EQ(f.stored("Money"), money + 20);
    const std::string& text = f.w.object("ghostBannerText").getComponent<Text>()->text;
    EXPECT_EQ(text, "Ghost defeated! Bravery +1, EXP +20, Money +20");
    EXPECT_TRUE(f.onScreen(text));
    EXPECT_TRUE(f.onScreen("G: ghost form")) << "the ghost form is won, and the hint says how to take it";
    // Brings the banner to about 2.5 s on screen, where it must still show; one second more, at
    // about 3.5 s, it must be gone.
    f.w.run(2.0f);
    EXPECT_TRUE(f.shown("ghostBanner")) << "long enough to read";
    f.w.run(1.0f);
    EXPECT_FALSE(f.shown("ghostBanner"));
}

// The numbers after the name are bravery, experience and money. A zero drops its entry, and with
// three zeros the line ends at "defeated!" with no list.
TEST(CombatEnemyHud, TheBannerListsOnlyWhatWasGained) {
    EXPECT_EQ(combat::EnemyHud::defeatLine("Ghost", 1, 20, 0), "Ghost defeated! Bravery +1, EXP +20");
    EXPECT_EQ(combat::EnemyHud::defeatLine("Street Ghost", 0, 0, 0), "Street Ghost defeated!");
}

} // namespace
} // namespace hari::test
