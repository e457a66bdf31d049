// The one place where the demon lord loses health, and its gauge. The gauge only ever darkens:
// yellow below half, red below a fifth, until the scene is built again.

#include <algorithm>
#include <cmath>

#include "app/game_app.hpp"
#include "monsters/enemy_damage.hpp"

namespace {

constexpr float kBarWidth = 136;
constexpr float kYellowBelow = 0.5f;
constexpr float kRedBelow = 0.2f;
constexpr engine::Color3 kYellow{255, 255, 0};
constexpr engine::Color3 kRed{255, 0, 0};

}  // namespace

void enemy_damage::enemyDamage(BattleField& f, std::int64_t damage) {
    auto& app = GameApp::instance();
    std::int64_t hp = 0;
    if (__builtin_sub_overflow(app.maou_hp, damage, &hp)) hp = damage > 0 ? 0 : app.maou_hp;
    app.maou_hp = std::max<std::int64_t>(hp, 0);

    // A damaged record (no full health, or more health than full) still draws a bar inside its frame.
    float ratio = 0;
    if (app.maou_hp_max > 0)
        ratio = std::clamp(static_cast<float>(app.maou_hp) / static_cast<float>(app.maou_hp_max), 0.0f, 1.0f);
    if (!f.maouHpBar) return;
    const float pixel = f.maouHpBar->contentSize().width;
    f.maouHpBar->setScaleX(ratio * kBarWidth / (pixel > 0 ? pixel : 1.0f));
    if (ratio < kYellowBelow) f.maouHpBar->setColor(kYellow);
    if (ratio < kRedBelow) f.maouHpBar->setColor(kRed);
}
