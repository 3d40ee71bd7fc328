#include "game/player/PlayerNotices.h"

#include <algorithm>
#include <cerrno>

std::string PlayerNotices::SaveSetAside() {
    return "Some of your save could not be read and was set aside; your progress is kept.";
}

std::string PlayerNotices::SaveFailed(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return "Progress could not be saved: the disk is full";
        case EROFS:
        case EACCES:
        case EPERM: return "Progress could not be saved: the game's folder is read-only";
        default: return "Progress could not be saved: the storage refused it";
    }
}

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
    static std::deque<std::string> queue;
    return queue;
}
