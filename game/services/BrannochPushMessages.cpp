/*
 * Schedules the game's local reminders through the push object that its base class supplies. Both
 * public schedulers go through NotificationMessage, which looks up the text and fixes the title,
 * icons and channel, so callers choose just a text key and a delay in seconds.
 */
#include "game/services/BrannochPushMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/UtcClock.h"
#include "engine/text/Texts.h"

BrannochPushMessages* BrannochPushMessages::Instance() {
    if (instance) return instance.get();
    if (auto* found = engine::FindObjectOfType<BrannochPushMessages>()) {
        instance = found;
        return found;
    }
    engine::GameObject* holder = engine::GameObject::Create("_BrannochPushMessages");
    auto* created = holder->AddComponent<BrannochPushMessages>();
    instance = created;
    return created;
}

void BrannochPushMessages::Awake() {
    // An instance that is already registered keeps its place; a later component does not replace
    // it.
    if (!instance) instance = this;
    LocalPushNotification::Awake();
}

void BrannochPushMessages::CreateNotificationChannel() {
    Push().CreateNotificationChannel(std::string(ChannelID), std::string(Title), "Brannoch push notification");
}

void BrannochPushMessages::NotificationMessage(std::string_view message, int time) {
    Push().SetNotification(std::string(Title), engine::text::Texts::Get(message), time, "small_icon_0", "icon_0",
                               std::string(ChannelID));
}

void BrannochPushMessages::SetStartNotifications() { NotificationMessage(kStartMessage, kOneDay); }

void BrannochPushMessages::DragonDelays(int secondsOfDay, int out[3]) {
    // d = now - today's 16:00:00, both as wall-clock seconds of the same day.
    const int d = secondsOfDay - kDragonHour * 3600;
    // At 15:00 d is -3600, so the first delay is 3600; at 17:00 d is 3600, so it is 82800,
    // tomorrow's 16:00. Exactly 16:00 gives 0. The other two follow one and two days later.
    const int first = d <= 0 ? -d : kOneDay - d;
    for (int i = 0; i < 3; ++i) out[i] = first + i * kOneDay;
}

void BrannochPushMessages::SetAllNotifications() {
    NotificationMessage(kCoinMessage, kOneDay);
    const std::tm local = engine::UtcClock::ToLocal(engine::UtcClock::Now());
    int delays[3];
    DragonDelays(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, delays);
    for (int delay : delays) NotificationMessage(kDragonMessage, delay);
}
