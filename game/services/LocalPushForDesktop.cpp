/*
 * Keeps the game's reminders in a JSON file and shows those that fall due while the game runs in
 * the background. The constructor loads the file, and each change to the channels or the schedule
 * goes through Save, so the file follows the lists in memory. Poll, called every frame, hands the
 * due reminders to the notifier through DeliverDue. Times are absolute UTC seconds, so a reminder
 * keeps its moment across restarts.
 */
#include "game/services/LocalPushForDesktop.h"
#include "engine/io/JsonText.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/UtcClock.h"
#include "engine/io/AtomicFile.h"
#include "game/services/SystemNotifier.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

namespace {

using nlohmann::ordered_json;

// Shared by every instance and asked only by a constructor that was given no notifier.
std::function<std::unique_ptr<IDesktopNotifier>()>& NotifierFactory() {
    static std::function<std::unique_ptr<IDesktopNotifier>()> factory;
    return factory;
}

// A missing key or a value that is not a string reads as empty text, so a damaged entry does not
// throw.
std::string Str(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void LocalPushForDesktop::SetNotifierFactory(std::function<std::unique_ptr<IDesktopNotifier>()> factory) {
    NotifierFactory() = std::move(factory);
}

std::filesystem::path LocalPushForDesktop::ScheduleFilePath() { return engine::Paths::PersistentDataPath() / kFileName; }

LocalPushForDesktop::LocalPushForDesktop(std::unique_ptr<IDesktopNotifier> notifier) : _notifier(std::move(notifier)) {
    // Order of choice: the notifier passed in, then the factory's, then the system's.
    if (!_notifier) _notifier = NotifierFactory() ? NotifierFactory()() : SystemNotifier::Make();
    Load();
}

void LocalPushForDesktop::Load() {
    auto text = engine::io::ReadFile(ScheduleFilePath());
    if (!text) return;
    // Remembered before parsing, together with the file's stamp, so that the first Save can tell
    // that nothing changed.
    _savedText = *text;
    _savedStamp = engine::io::StampOf(ScheduleFilePath());
    // Text that does not parse becomes a null value and so takes the same path as valid JSON that
    // is not an object.
    const auto j = engine::io::ParseOrderedJson(*text).value_or(ordered_json());
    if (!j.is_object()) {
        engine::Log::Error(fmt::format("{} is not a JSON object; the reminder schedule starts empty", kFileName));
        return;
    }
    if (auto it = j.find("nextId"); it != j.end() && it->is_number_integer()) {
        const auto next = it->get<std::int64_t>();
        // Keeps ids positive: zero, a negative number or anything from INT_MAX up restarts the
        // count at 1.
        _nextId = next >= 1 && next < INT_MAX ? static_cast<int>(next) : 1;
    }
    if (auto it = j.find("channels"); it != j.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object()) _channels.push_back({Str(c, "id"), Str(c, "name"), Str(c, "description")});
    if (auto it = j.find("notifications"); it != j.end() && it->is_array())
        for (const auto& n : *it) {
            if (!n.is_object()) continue;
            auto id = n.find("id");
            auto fire = n.find("fireAt");
            // Without a whole-number id and time an entry cannot be scheduled, so it is skipped
            // and the rest are still read.
            if (id == n.end() || !id->is_number_integer() || fire == n.end() || !fire->is_number_integer()) continue;
            Notification note;
            // Clamped before narrowing to int: an id of 3000000000 becomes 2147483647 instead of
            // wrapping to a negative number.
            note.id = static_cast<int>(std::clamp<std::int64_t>(id->get<std::int64_t>(), INT_MIN, INT_MAX));
            note.title = Str(n, "title");
            note.text = Str(n, "text");
            note.smallIcon = Str(n, "smallIcon");
            note.largeIcon = Str(n, "largeIcon");
            note.channel = Str(n, "channel");
            note.fireAt = fire->get<std::int64_t>();
            _scheduled.push_back(std::move(note));
        }
}

// Builds the whole file anew from memory. The key order is fixed by ordered_json, so equal
// contents give equal text, which the comparison below relies on. "importance" is the same for
// each channel and is not read back by Load.
void LocalPushForDesktop::Save() const {
    ordered_json j = ordered_json::object();
    j["nextId"] = _nextId;
    j["channels"] = ordered_json::array();
    for (const auto& c : _channels)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"importance", "High"}, {"description", c.description}});
    j["notifications"] = ordered_json::array();
    for (const auto& n : _scheduled)
        j["notifications"].push_back({{"id", n.id},
                                      {"title", n.title},
                                      {"text", n.text},
                                      {"fireAt", n.fireAt},
                                      {"smallIcon", n.smallIcon},
                                      {"largeIcon", n.largeIcon},
                                      {"channel", n.channel}});
    std::string text = j.dump(2);
    // Every start clears the schedule and declares its channel again: an unchanged one is not written. The
    // schedule is rebuilt at every loss of focus, so it is not worth a flush to disk either, which on a busy
    // disk held the way to the first frame up for tens of milliseconds.
    if (text == _savedText && _savedStamp && engine::io::StampOf(ScheduleFilePath()) == _savedStamp) return;
    if (engine::io::WriteFileReplacing(ScheduleFilePath(), text)) {
        // Updated only after a successful write, so after a failure the next Save does not take
        // the new text for written.
        _savedText = std::move(text);
        _savedStamp = engine::io::StampOf(ScheduleFilePath());
    } else
        engine::Log::Error(fmt::format("{} could not be written", kFileName));
}

void LocalPushForDesktop::ClearAllNotifications() {
    // A shown desktop notification goes away by itself; what is left to cancel is the schedule.
    _scheduled.clear();
    // Channels and the next id stay, so new reminders do not reuse the ids of those just
    // cancelled.
    Save();
}

// Declaring a known id again replaces its entry in place, so repeated starts do not pile up
// duplicates.
void LocalPushForDesktop::CreateNotificationChannel(const std::string& ChannelID, const std::string& Title,
                                                    const std::string& Desc) {
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const Channel& c) { return c.id == ChannelID; });
    if (it != _channels.end())
        *it = {ChannelID, Title, Desc};
    else
        _channels.push_back({ChannelID, Title, Desc});
    Save();
}

int LocalPushForDesktop::SetNotification(const std::string& title, const std::string& msg, int addSeconds,
                                         const std::string& smallIcon, const std::string& largeIcon,
                                         const std::string& channelID) {
    Notification n;
    n.id = _nextId;
    // After INT_MAX the ids start again at 1, which avoids signed overflow.
    _nextId = _nextId < INT_MAX ? _nextId + 1 : 1;
    n.title = title;
    n.text = msg;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.channel = channelID;
    // At 1700000000 a delay of 3600 gives 1700003600. A delay of zero or less is due at the next
    // delivery.
    n.fireAt = engine::UtcClock::NowUnixSeconds() + addSeconds;
    _scheduled.push_back(n);
    Save();
    return n.id;
}

void LocalPushForDesktop::Poll(bool inBackground) {
    if (!inBackground || _scheduled.empty()) return;
    const double now = engine::Time::realtimeSinceStartup;
    // At most one check a second, and a negative _lastPoll means none was made yet: after a check
    // at 10.0, a call at 10.5 returns and one at 11.0 runs. The pace uses the time since start-up,
    // while due times use the UTC clock.
    if (_lastPoll >= 0.0 && now - _lastPoll < 1.0) return;
    _lastPoll = now;
    DeliverDue(engine::UtcClock::NowUnixSeconds());
}

int LocalPushForDesktop::DeliverDue(std::int64_t nowUnixSeconds) {
    std::vector<Notification> due;
    // Moves the due reminders to the back and keeps the order within both groups. With now at 100,
    // times 90, 150, 100 become 150 | 90, 100: a reminder due exactly now counts as due.
    auto split = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                       [nowUnixSeconds](const Notification& n) { return n.fireAt > nowUnixSeconds; });
    std::move(split, _scheduled.end(), std::back_inserter(due));
    if (due.empty()) return 0;
    _scheduled.erase(split, _scheduled.end());
    // Saved before showing, so a game that ends in between does not show these again at its next
    // run.
    Save();
    // Several saves may have scheduled the same reminder: the player sees it once.
    std::set<std::pair<std::string, std::string>> shown;
    int count = 0;
    for (const auto& n : due) {
        // Only title and text decide what is the same reminder; icon, channel and id may differ.
        if (!shown.insert({n.title, n.text}).second) continue;
        _notifier->Show(n.title, n.text);
        ++count;
    }
    // Counts the distinct reminders handed to the notifier, whatever Show answered.
    return count;
}
