#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class Text;
}

struct MyStatisticsInfo;

/// The statistics popup ("StatisticsPopup", opened from the settings popup): time played, fights, and the
/// coins earned by source, read from the player record each time it shows.
class UIPopupStatistics final : public engine::Component {
public:
    static constexpr const char* TemplateId = "StatisticsPopup";

    static void RegisterTemplate();
    /// Shows it over the settings popup.
    static void Show();

    /// The rows as caption and value, in the order shown.
    static std::vector<std::pair<std::string, std::string>> Rows(const MyStatisticsInfo& stats);
    /// Whole seconds as "3d 4h 05m", "4h 05m" or "5m 07s".
    static std::string PlayTime(std::int64_t seconds);

    /// The value texts, one per row.
    std::vector<engine::Ref<engine::ui::Text>> values;

    void OnEnable() override;
};
