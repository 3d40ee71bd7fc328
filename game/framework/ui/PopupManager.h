#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/core/TLog.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
struct Prefab;
}

namespace TrellFramework::Popup {

class PopupBase;

/// Shows modal popups one at a time over the popup library's dimmed background. A new popup covers the
/// one on screen (which animates out and is stacked) or waits behind it; when the popup on screen closes,
/// the most recently stacked one comes back. One instance, made on first use.
class PopupManager final {
public:
    static PopupManager& Instance();

    /// The popup on screen, or null.
    PopupBase* GetActivePopup() const { return _currentPopup.get(); }

    /// Creates `popup` under the popup library and shows it, or stacks it to wait while another is on screen
    /// (`showAfterActiveIsClosed`). `runBeforePlayIn` sees it just before its in-animation. Returns the new
    /// object; null (logged) without a library or when the template holds no PopupBase.
    engine::GameObject* ShowPopup(const engine::Prefab& popup, bool showAfterActiveIsClosed,
                                  bool showLighterBackground = false, bool readFromPool = false,
                                  const std::function<void(PopupBase*)>& runBeforePlayIn = {},
                                  bool showDarkBackground = true);
    /// By template id (a popup of the library's catalogue, or any registered template).
    engine::GameObject* ShowPopup(std::string_view popupId, bool showAfterActiveIsClosed,
                                  bool showLighterBackground = false, bool readFromPool = false,
                                  const std::function<void(PopupBase*)>& runBeforePlayIn = {},
                                  bool showDarkBackground = true);
    /// The same, returning the popup's component of type T (null when it has none).
    template <class T, class Template>
    T* ShowPopup(const Template& popup, bool showAfterActiveIsClosed, bool showLighterBackground = false,
                 bool readFromPool = false, const std::function<void(PopupBase*)>& runBeforePlayIn = {},
                 bool showDarkBackground = true);

    /// Closes `popup` if it is the one on screen; otherwise logs and changes nothing.
    void ClosePopup(PopupBase* popup);
    /// Animates `popup` out, destroys it, then brings back the most recently stacked popup.
    void KillPopup(PopupBase* popup);
    /// Destroys every stacked popup; the one on screen stays.
    void ClearStackWithoutAnimation();
    /// Destroys every popup, then forgets them.
    void ClearAll();
    /// Forgets every popup without destroying any.
    void Reset();

    std::size_t StackCount() const { return _popups.size(); }
    /// Stacked popups, oldest first (entries may read as absent once destroyed).
    const std::vector<engine::Ref<PopupBase>>& Stack() const { return _popups; }

    bool AreThereActivePopups = false;

private:
    PopupManager() = default;
    void AfterOut(const engine::Ref<PopupBase>& popup);
    engine::Ref<PopupBase> PopStacked();

    std::vector<engine::Ref<PopupBase>> _popups;  // top = back
    static inline std::unique_ptr<PopupManager> _instance;
    engine::Ref<PopupBase> _currentPopup;
    TLog myLog{"PopupManager"};
};

template <class T, class Template>
T* PopupManager::ShowPopup(const Template& popup, bool showAfterActiveIsClosed, bool showLighterBackground,
                           bool readFromPool, const std::function<void(PopupBase*)>& runBeforePlayIn,
                           bool showDarkBackground) {
    engine::GameObject* object = ShowPopup(popup, showAfterActiveIsClosed, showLighterBackground, readFromPool,
                                           runBeforePlayIn, showDarkBackground);
    return object ? object->template GetComponent<T>() : nullptr;
}

}  // namespace TrellFramework::Popup
