#pragma once

/// Registers the battle's templates: the hero, every monster and boss the designer data names, the HP
/// gauges, damage numbers, flying coins and materials, and the battle's effects. Safe to call again.
void RegisterBattleTemplates();

#include <string_view>

namespace engine {
struct Prefab;
}

/// The particle effect "fx/<particleId>" of assets/fx, else the sprite effect `fallbackId`.
const engine::Prefab* BattleEffect(std::string_view particleId, std::string_view fallbackId);

/// Template ids the stage controller is wired with.
namespace BattleTemplateIds {
inline constexpr const char* Hero = "Hero_Paladin";
inline constexpr const char* HeroGauge = "HpGauge_Hero";
inline constexpr const char* MonsterGauge = "HpGauge_Monster";
inline constexpr const char* NumberDamage = "NumberDamage";
inline constexpr const char* NumberCritical = "NumberCritical";
inline constexpr const char* Coin = "Fx_Coin";
inline constexpr const char* CoinSparkle = "Fx_CoinSparkle";
inline constexpr const char* MaterialIcon = "Fx_MaterialIcon";
inline constexpr const char* LevelUp = "Fx_LevelUp";
inline constexpr const char* Rebirth = "Fx_Rebirth";
inline constexpr const char* HitSpark = "Fx_HitSpark";
inline constexpr const char* FireBreath = "Fx_FireBreath";
}  // namespace BattleTemplateIds
