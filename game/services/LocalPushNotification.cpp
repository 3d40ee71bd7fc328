/*
 * Owns the platform back end and tells it when the app is away. Push creates it on first need,
 * focus changes set the background flag, and Update passes that flag to Poll, both from ordinary
 * frames and from the Away phase hook.
 */
#include "game/services/LocalPushNotification.h"

#include "engine/core/GameObject.h"
#include "game/services/LocalPushForDesktop.h"

namespace {

LocalPushNotification::PlatformFactory& Factory() {
    static LocalPushNotification::PlatformFactory factory;
    return factory;
}

}  // namespace

void LocalPushNotification::SetPlatformFactory(PlatformFactory factory) { Factory() = std::move(factory); }

void LocalPushNotification::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    // Made here unless a call before waking (an object built inside a scene) already needed it.
    if (!localPush) Push().ClearAllNotifications();
    // The hook can outlive this component, so it holds a checked reference rather than a bare
    // pointer.
    engine::Ref<LocalPushNotification> self(this);
    _awayHook = engine::Runtime::Current().AddPhaseHook(engine::FramePhase::Away, [self] {
        if (self) self->Update();
    });
}

void LocalPushNotification::OnDestroy() {
    // At shutdown the runtime may already be gone, and the hook with it.
    if (_awayHook && engine::Runtime::HasCurrent()) engine::Runtime::Current().RemovePhaseHook(_awayHook);
    _awayHook = 0;
}

ILocalPush& LocalPushNotification::Push() {
    if (!localPush) localPush = Factory() ? Factory()() : std::make_unique<LocalPushForDesktop>();
    return *localPush;
}

void LocalPushNotification::InitLocalPushNotification() {
    Push().ClearAllNotifications();
    CreateNotificationChannel();
}

void LocalPushNotification::OnApplicationFocus(bool hasFocus) {
    _inBackground = !hasFocus;
    if (hasFocus) Push().ClearAllNotifications();
}

void LocalPushNotification::Update() {
    if (localPush) localPush->Poll(_inBackground);
}
