#pragma once

#include "engine/core/Ref.h"
#include "game/services/LocalPushNotification.h"

#include <string>
#include <string_view>

/// The game's reminders: their texts and when they fire.
class BrannochPushMessages final : public LocalPushNotification {
public:
    static constexpr std::string_view Title = "Brannoch";
    static constexpr std::string_view ChannelID = "1004";

    // The reminders' keys in the text table: they are written in the language the game speaks at the save.
    static constexpr std::string_view kStartMessage = "push.start";
    static constexpr std::string_view kCoinMessage = "push.coins";
    static constexpr std::string_view kDragonMessage = "push.dragons";
    static constexpr int kOneDay = 86400;
    /// The attack reminder fires at this local hour.
    static constexpr int kDragonHour = 16;

    /// The live one; else one found in the scene; else a new object "_BrannochPushMessages".
    static BrannochPushMessages* Instance();

    void Awake() override;

    void CreateNotificationChannel() override;
    void NotificationMessage(std::string_view message, int time);
    void SetStartNotifications();
    void SetAllNotifications() override;
    void LifeRefilled() override {}

    /// The three delays of the attack reminder for a local time of day (seconds since local midnight).
    static void DragonDelays(int secondsOfDay, int out[3]);

private:
    static inline engine::Ref<BrannochPushMessages> instance;
};
