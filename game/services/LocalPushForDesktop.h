#pragma once

#include "game/services/IDesktopNotifier.h"
#include "game/services/ILocalPush.h"
#include "engine/io/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Local notifications on the desktop: the schedule lives in a file in the persistent-data folder
/// ("LocalPushSchedule.json"), and a notification that falls due while the game runs in the background is
/// shown through the desktop's notification service.
class LocalPushForDesktop final : public ILocalPush {
public:
    struct Channel {
        std::string id, name, description;
    };
    struct Notification {
        int id = 0;
        std::string title, text, smallIcon, largeIcon, channel;
        std::int64_t fireAt = 0;  ///< whole seconds since 1970-01-01 UTC
    };

    /// Without a notifier, the default one (notify-send, or what SetNotifierFactory makes).
    explicit LocalPushForDesktop(std::unique_ptr<IDesktopNotifier> notifier = nullptr);

    void ClearAllNotifications() override;
    void CreateNotificationChannel(const std::string& ChannelID, const std::string& Title,
                                   const std::string& Desc) override;
    int SetNotification(const std::string& title, const std::string& msg, int addSeconds, const std::string& smallIcon,
                        const std::string& largeIcon, const std::string& channelID) override;
    /// In the background, at most once a second: shows what is due and takes it off the schedule.
    void Poll(bool inBackground) override;
    /// Shows and removes every notification due at `nowUnixSeconds`; returns how many were shown.
    int DeliverDue(std::int64_t nowUnixSeconds);

    const std::vector<Notification>& Scheduled() const { return _scheduled; }
    const std::vector<Channel>& Channels() const { return _channels; }

    static std::filesystem::path ScheduleFilePath();
    static constexpr const char* kFileName = "LocalPushSchedule.json";
    /// Makes the notifier of new back ends (tests record instead of showing); empty: notify-send.
    static void SetNotifierFactory(std::function<std::unique_ptr<IDesktopNotifier>()> factory);

private:
    void Load();
    void Save() const;

    std::unique_ptr<IDesktopNotifier> _notifier;
    std::vector<Channel> _channels;
    std::vector<Notification> _scheduled;
    int _nextId = 1;
    // What the file held when this back end last read or wrote it: an unchanged schedule is not written again.
    mutable std::string _savedText;
    mutable std::optional<engine::io::FileStamp> _savedStamp;
    double _lastPoll = -1.0;
};
