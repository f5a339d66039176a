#pragma once

#include "support/CountingAds.h"
#include "support/TestWorld.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "kits/controller/ThirdPersonCharacter.h"

#include <map>
#include <memory>
#include <string>

namespace hari::test {

/// The scenes of tests/fixtures/progression: "Yard" and "Street" each hold a player and an
/// instance "hud" of the Hud template, whose root carries the game controller.
struct Game {
    explicit Game(const std::map<std::string, int>& stored = {}) {
        for (const auto& [key, value] : stored)
            t.world.prefs().setInt(key, value);
        t.world.setAds(std::make_unique<CountingAds>(ads));
    }
    /// Loads `scene` and runs its first frame.
    void start(const std::string& scene = "Yard") {
        ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/progression"));
        ASSERT_TRUE(t.world.scenes().loadNow(scene));
        t.frames(1);
        ASSERT_NE(flow::GameController::instance(), nullptr);
    }

    flow::GameController& gc() { return *flow::GameController::instance(); }
    kits::ThirdPersonCharacter& hero() { return *gc().currentController; }
    GameObject& hud(const std::string& id) { return t.object("hud." + id); }
    std::string text(const std::string& id) { return hud(id).getComponent<Text>()->text; }
    const Slider& bar() { return *hud("bar").getComponent<Slider>(); }
    int stored(const std::string& key) { return t.world.prefs().getInt(key, -1); }
    int countLogged(const std::string& line) {
        int n = 0;
        for (const log::Entry& e : log::entries())
            n += e.text == line;
        return n;
    }

    TestWorld t;
    std::shared_ptr<AdRequests> ads = std::make_shared<AdRequests>();
};

} // namespace hari::test
