#pragma once

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "game/services/ILocalPush.h"

#include <functional>
#include <memory>

/// Reminders while the player is away: the platform-neutral part. Every notification is cleared when the
/// app comes back to the front, so they only ever fire while the player is away.
class LocalPushNotification : public engine::Component {
public:
    using PlatformFactory = std::function<std::unique_ptr<ILocalPush>()>;

    /// Survives scene loads; makes the platform back end and clears what is left from before.
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Update() override;
    void OnDestroy() override;

    void InitLocalPushNotification();

    virtual void CreateNotificationChannel() = 0;
    virtual void LifeRefilled() = 0;
    /// The schedule for the time away, rebuilt on every save.
    virtual void SetAllNotifications() = 0;

    ILocalPush* LocalPush() const { return localPush.get(); }
    /// What makes the back end (the desktop one unless a test swaps it). Kept until changed.
    static void SetPlatformFactory(PlatformFactory factory);

protected:
    /// The back end, made on first need.
    ILocalPush& Push();

    std::unique_ptr<ILocalPush> localPush;

private:
    bool _inBackground = false;
    int _awayHook = 0;  // polls while the app is away and its frames stand still
};
