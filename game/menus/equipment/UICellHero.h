#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/HunterInfo.h"

#include <optional>

namespace engine {
class GameObject;
}

class BotUIController;

/// One hero of the hero information panel: selected mark, "worn" tag when he is the stage's hero, grade.
class UICellHero final : public engine::Component {
public:
    /// The bottom menu its panel is in: which hero fights is the battle's.
    engine::Ref<BotUIController> botUIController;
    engine::Ref<engine::GameObject> _objSelect;
    engine::Ref<engine::GameObject> _tagEquip;
    engine::Ref<engine::GameObject> _objGrade;
    /// Which hero the cell stands for (set where the cell is placed).
    int id = 0;
    std::optional<HunterInfo> hunterInfo;

    void SetData(const HunterInfo& info);
    /// The tag follows the record's id when a record is set.
    void CheckActive();
    /// The tag follows the cell's own id.
    void CheckActiveDummy();
    void SetSelected(bool isSelected);

    void OnEnable() override;

    /// The stage's hero index (0 without a stage).
    /// The id of the hero fighting in the battle `bot` reaches; 0 without one.
    static int StageHeroIdx(const BotUIController* bot);
};
