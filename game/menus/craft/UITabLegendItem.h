#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/MyEquipInfo.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;

/// The tab that shows a craft batch holding an Epic item: the count of every grade of the batch.
class UITabLegendItem final : public engine::Component {
public:
    /// The bottom menu it is built in: the tab protocol and the battle's services (Stage()).
    engine::Ref<BotUIController> botUIController;
    static constexpr std::size_t GradeCount = 5;

    std::array<engine::Ref<engine::GameObject>, GradeCount> _objResults;
    std::array<engine::Ref<engine::ui::Image>, GradeCount> _imgResults;
    std::array<engine::Ref<engine::ui::Image>, GradeCount> _imgResultBackgrounds;
    std::array<engine::Ref<engine::ui::Text>, GradeCount> _txtResults;
    std::array<std::string, GradeCount> _imgGrades;

    void SetData(const std::vector<MyEquipInfo>& equipInfos);
    void Close();

    static UITabLegendItem* Build(engine::ui::UiNode& tabs, BotUIController& bot);
};
