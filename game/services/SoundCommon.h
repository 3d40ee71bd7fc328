/*
 * Gathers the sound ids as named string constants, so callers refer to a clip by constant and a
 * misspelt name fails to compile instead of missing its clip at run time. Background music ids
 * start with "bgm_" and effects with "sfx_". The strings are the keys into the audio data, so
 * changing one means changing the data with it, while renaming a constant affects code alone.
 */
#pragma once

#include <cstddef>
#include <string>

/// The id of every sound the game plays; each names one clip of the audio data.
struct SoundCommon final {
    // As inline variables these have one shared object across every source file that includes the
    // header. They are set up before ordinary file-level objects defined after the include, so
    // such objects may read them while being constructed.
    static inline const std::string BGM_NORMAL = "bgm_normal";
    static inline const std::string BGM_BOSS = "bgm_boss";
    static inline const std::string BGM_DUNGEON = "bgm_dungeon";
    static inline const std::string SFX_COMMON_BUTTON = "sfx_common_button";
    static inline const std::string SFX_TAP_BUTTON = "sfx_tap_button";
    static inline const std::string SFX_BOSS_DEAD = "sfx_boss_dead";
    static inline const std::string SFX_BOSS_DRAGON_FIRE = "sfx_boss_dragon_fire";
    static inline const std::string SFX_MONSTER_DEAD = "sfx_monster_dead";
    static inline const std::string SFX_HERO_ATTACK_EPIC = "sfx_hero_attack_epic";
    static inline const std::string SFX_HERO_ATTACK_LEGEND = "sfx_hero_attack_legend";
    static inline const std::string SFX_HERO_ATTACK_NORMAL = "sfx_hero_attack_normal";
    static inline const std::string SFX_HERO_ATTACK_RARE = "sfx_hero_attack_rare";
    static inline const std::string SFX_HERO_ATTACK_SWING = "sfx_hero_attack_swing";
    static inline const std::string SFX_HERO_ATTACK_UNIQUE = "sfx_hero_attack_unique";
    static inline const std::string SFX_HERO_DEAD = "sfx_hero_dead";
    // The one id that is not its constant's name in lower case: it reads "gethit" without an
    // underscore, so ids cannot be derived from the constant names.
    static inline const std::string SFX_HERO_GET_HIT = "sfx_hero_gethit";
    static inline const std::string SFX_SKILL_BLOODY_HUNT = "sfx_skill_bloody_hunt";
    static inline const std::string SFX_SKILL_CUTTING_SHADOW = "sfx_skill_cutting_shadow";
    static inline const std::string SFX_SKILL_CUTTING_SOUL = "sfx_skill_cutting_soul";
    static inline const std::string SFX_SKILL_DARK_ATTACK = "sfx_skill_dark_attack";
    static inline const std::string SFX_SKILL_DIVINE_CHARGE = "sfx_skill_divine_charge";
    static inline const std::string SFX_SKILL_FRENZY_DESTROYER = "sfx_skill_frenzy_destroyer";
    static inline const std::string SFX_SKILL_JUDGMENT_SPEAR = "sfx_skill_judgment_spear";
    static inline const std::string SFX_SKILL_LUCENT_BLOW = "sfx_skill_lucent_blow";
    static inline const std::string SFX_SKILL_MORTAL_SWORD = "sfx_skill_mortal_sword";
    static inline const std::string SFX_SKILL_PREDATOR_HUNT = "sfx_skill_predator_hunt";
    static inline const std::string SFX_SKILL_SHADOW_BLADE = "sfx_skill_shadow_blade";
    static inline const std::string SFX_SKILL_SOUL_BLADE = "sfx_skill_soul_blade";
    static inline const std::string SFX_SKILL_USE = "sfx_skill_use";
    static inline const std::string SFX_HERO_LEVELUP = "sfx_hero_levelup";
    static inline const std::string SFX_EQUIP_MOUNTING = "sfx_equip_mounting";
    static inline const std::string SFX_GET_GOLD_END = "sfx_get_gold_end";
    static inline const std::string SFX_GET_GOLD_FLY = "sfx_get_gold_fly";
    static inline const std::string SFX_GOLD_STAT_UPGRADE = "sfx_gold_stat_upgrade";
    static inline const std::string SFX_REBIRTH_POPUP = "sfx_rebirth_popup";
    static inline const std::string SFX_RECIPE_MAKING = "sfx_recipe_making";
    static inline const std::string SFX_RUNE_MOUNTING = "sfx_rune_mounting";
    static inline const std::string SFX_REWARD_POPUP = "sfx_reward_popup";
    // All promises every id in this order, so adding, removing or moving a constant here calls for
    // the same change in the list it returns.
    static inline const std::string SFX_STAGE_START = "sfx_stage_start";

    /// Every id above, in the order above.
    static const std::string* All(std::size_t& count);
};
