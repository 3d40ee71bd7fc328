#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

/// The battle screen's widgets the stage controller writes to. The battle screen's canvas builder creates
/// them and fills this in; the battlefield builder hands it to the stage controller. Any entry may be left
/// empty: the controller then skips that widget (the fade image and the stage bar are made by the
/// battlefield itself when missing).
struct BattleHud {
    /// The canvas root: parent of the level-up and rebirth bursts.
    engine::Ref<engine::GameObject> canvas;
    /// Hidden during dungeons.
    engine::Ref<engine::GameObject> bottomMenu;

    // Top bar: level and experience, coins.
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtXp;
    engine::Ref<engine::ui::Slider> sliderXp;
    engine::Ref<engine::ui::Text> txtCoin;
    /// Where flying coins land (the coin icon of the top bar).
    engine::Ref<engine::GameObject> coinUI;
    /// Where flying material icons land (the Craft button of the bottom menu).
    engine::Ref<engine::GameObject> materialButton;

    // Stage bar: normal stages.
    engine::Ref<engine::ui::Text> txtStage;
    engine::Ref<engine::ui::Slider> sliderStage;
    engine::Ref<engine::GameObject> objSliderStage;
    // Dungeons.
    engine::Ref<engine::ui::Text> txtDungeonStage;
    engine::Ref<engine::ui::Slider> sliderDungeonStage;
    engine::Ref<engine::ui::Text> txtDungeonTimer;
    engine::Ref<engine::GameObject> iconDungeonTimer;
    engine::Ref<engine::GameObject> objSliderDungeonStage;
    /// The skill dungeon's note that only the sword's kills pay skill points.
    engine::Ref<engine::GameObject> objDungeonHint;
    /// Shown while a run is on, in the bottom menu's place: the Leave control.
    engine::Ref<engine::GameObject> objRunBar;
    // Boss stages: title, HP text and bar, and the part of the bar that bounces on every hit.
    engine::Ref<engine::ui::Text> txtBossStage;
    engine::Ref<engine::ui::Text> txtBossHp;
    engine::Ref<engine::ui::Slider> sliderBossStage;
    engine::Ref<engine::GameObject> objSliderBossStage;
    engine::Ref<engine::GameObject> objSliderBossShake;

    // Skill deck: the hero's mana.
    engine::Ref<engine::ui::Text> txtManaAmount;
    engine::Ref<engine::ui::Slider> sliderMana;

    // Auto-skill button and its running indicator.
    engine::Ref<engine::GameObject> btnAutoSkill;
    engine::Ref<engine::GameObject> objActiveAutoSkill;
    engine::Ref<engine::ui::Text> txtAutoSkillTimer;
    // Coin bonus button.
    engine::Ref<engine::GameObject> btnCoinAd;
    engine::Ref<engine::ui::Text> txtCoinAdCoinAmount;
    engine::Ref<engine::ui::Image> imgCoinAdTimer;

    /// Full-screen fade over the battle (its colour's alpha is driven by the controller).
    engine::Ref<engine::ui::Image> stageChangeImg;
};
