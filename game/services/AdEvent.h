#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

/// One event of an advert object: handlers subscribed and unsubscribed by identity, as the advertising
/// SDK's events are. Handlers run on the main thread, in subscription order.
template <class... Args>
class AdEvent final {
public:
    using Handler = std::shared_ptr<const std::function<void(Args...)>>;

    static Handler MakeHandler(std::function<void(Args...)> fn) {
        return std::make_shared<const std::function<void(Args...)>>(std::move(fn));
    }

    void Add(Handler handler) {
        if (handler) _handlers.push_back(std::move(handler));
    }
    void Remove(const Handler& handler) {
        _handlers.erase(std::remove(_handlers.begin(), _handlers.end(), handler), _handlers.end());
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

    /// Over a copy: a handler may subscribe, unsubscribe, or drop the advert that raised the event.
    void Invoke(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& h : handlers) (*h)(args...);
    }

private:
    std::vector<Handler> _handlers;
};
