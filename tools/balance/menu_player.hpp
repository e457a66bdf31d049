#pragma once
// MenuPlayer: the balance runs' hands, tapping the field and the menus where a player taps them.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/engine.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"
#include "frontend/headless_runner.hpp"
#include "tools/balance/strategy.hpp"

class BattleScene;

namespace balance {

// Plays through the headless runner's own commands (`tap`, `frames`), so that a run can be
// written out as a script and played again by quorvane. Every tap lands on the middle of the
// button a player would press, read from the running scene; a menu tap is followed by the
// moment a player takes before the next one.
class MenuPlayer {
  public:
    static constexpr std::uint64_t kMenuTapFrames = 12;  // 0.2 s between two taps in a menu

    // `script`, when given, receives every command played.
    MenuPlayer(engine::Engine& engine, HeadlessRunner& runner, std::ostream* script);

    // The battle scene if it runs and takes touches (no fade under way), else null.
    BattleScene* battle();
    void frames(std::uint64_t count);
    // A recruiting tap on open ground of the field.
    void tapField();
    // Taps away whatever stands between the player and the field (a message, the demon lord's
    // defeat, the review request, the how-to pages); true when it tapped.
    bool clearInterruption();
    // Goes to the purchase through the menus and taps it; false when it could not be bought (the
    // way was not found, or the row stayed covered).
    bool buy(const Purchase& purchase);
    // Closes the open menus, back to the field.
    void backToField();
    // Writes a line to the script only: a dump where the run samples the game.
    void markDump();

  private:
    void tap(engine::Vec2 at);
    void menuTap(const engine::SpritePtr& button);
    // One tap toward the row of the purchase; true once the shown screen has it.
    bool atRowOf(const Purchase& purchase);

    engine::Engine& engine_;
    HeadlessRunner& runner_;
    std::ostream* script_;
    std::string line_;
};

}  // namespace balance
