/*
 * Picks at compile time how a notification is shown: the web build passes both texts to the page's
 * JavaScript, any other build makes a NotifySendNotifier.
 */
#include "game/services/SystemNotifier.h"

#if BRANNOCH_WEB

#include <emscripten.h>

namespace {

// Permission is only read here, not requested: unless the page already has it, the call returns 0
// and Show reports false.
EM_JS(int, brannoch_js_notify, (const char* title, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try {
        new Notification(UTF8ToString(title), {body: UTF8ToString(text), icon: "icon-192.png"});
        return 1;
    } catch (e) {
        return 0;  // some browsers allow notifications from the service worker only
    }
});

class BrowserNotifier final : public IDesktopNotifier {
public:
    bool Show(const std::string& title, const std::string& text) override {
        return brannoch_js_notify(title.c_str(), text.c_str()) != 0;
    }
};

}  // namespace

std::unique_ptr<IDesktopNotifier> SystemNotifier::Make() { return std::make_unique<BrowserNotifier>(); }

#else

#include "game/services/NotifySendNotifier.h"

std::unique_ptr<IDesktopNotifier> SystemNotifier::Make() { return std::make_unique<NotifySendNotifier>(); }

#endif
