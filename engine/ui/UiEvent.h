#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

/// A widget's event (click, value changed): listeners run in the order added; one that throws is logged
/// and the others still run. Listeners added or removed during Invoke take effect on the next one.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) {
        _listeners.push_back({++_next, std::move(listener)});
        return _next;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }
    void Invoke(Args... args) const {
        const auto snapshot = _listeners;
        for (const auto& [id, fn] : snapshot) {
            try {
                if (fn) fn(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a UI listener: ") + e.what());
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _next = 0;
};

}  // namespace engine::ui
