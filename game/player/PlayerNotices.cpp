/*
 * Maps errno values to messages from the text table and holds waiting messages in one first-in,
 * first-out queue shared by the whole program.
 */
#include "game/player/PlayerNotices.h"

#include "engine/text/Texts.h"

#include <algorithm>
#include <cerrno>

std::string PlayerNotices::SaveSetAside() {
    return engine::text::Texts::Get("notice.save_set_aside");
}

std::string PlayerNotices::SaveFailed(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return engine::text::Texts::Get("notice.save_failed.disk_full");
        case EROFS:
        case EACCES:
        case EPERM: return engine::text::Texts::Get("notice.save_failed.read_only");
        default: return engine::text::Texts::Get("notice.save_failed.other");
    }
}

// Only texts still waiting count as duplicates; once Take has removed one, the same text can be
// queued again.
void PlayerNotices::Post(std::string text) {
    auto& queue = Queue();
    if (std::find(queue.begin(), queue.end(), text) == queue.end()) queue.push_back(std::move(text));
}

std::string PlayerNotices::Take() {
    auto& queue = Queue();
    if (queue.empty()) return {};
    std::string text = std::move(queue.front());
    queue.pop_front();
    return text;
}

std::deque<std::string>& PlayerNotices::Queue() {
    // Built on the first call, so a message can be posted even while other globals are still being
    // constructed.
    static std::deque<std::string> queue;
    return queue;
}
