#pragma once

#include <string>

/// The platform's local-notification service.
class ILocalPush {
public:
    virtual ~ILocalPush() = default;

    /// Cancels the displayed notifications, then the scheduled ones, then any other.
    virtual void ClearAllNotifications() = 0;
    virtual void CreateNotificationChannel(const std::string& ChannelID, const std::string& Title,
                                           const std::string& Desc) = 0;
    /// Schedules a notification `addSeconds` from now; returns its id.
    virtual int SetNotification(const std::string& title, const std::string& msg, int addSeconds,
                                const std::string& smallIcon, const std::string& largeIcon,
                                const std::string& channelID) = 0;
    /// Called every frame: a back end without a system scheduler shows what fell due while the game
    /// runs in the background.
    virtual void Poll(bool /*inBackground*/) {}
};
