/*
 * Sets up one initialiser for each run and starts both SDKs through it. CreateSDKInitializer finds
 * or builds the component, and Init starts attribution first, then analytics, whose completion
 * callback raises `isInit` and sends the launch events.
 */
#include "game/services/SDKInitializer.h"

#include "game/player/DefineValues.h"
#include "game/services/AppEventManager.h"
#include "game/services/SdkRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <fmt/format.h>

void SDKInitializer::EnsureReset() {
    // This flag outlives a reset, so the hook is added once per process.
    if (_resetRegistered) return;
    _resetRegistered = true;
    // A new run (a test's runtime) starts with no initialiser and the SDKs not yet up.
    engine::Runtime::AddResetHook([] {
        _instance.reset();
        isInit = false;
    });
}

void SDKInitializer::CreateSDKInitializer() {
    EnsureReset();
    if (_instance) return;
    SDKInitializer* initializer = engine::FindObjectOfType<SDKInitializer>();
    if (initializer == nullptr) initializer = engine::GameObject::Create("_SDKInitializer")->AddComponent<SDKInitializer>();
    // Set before Init, so code reached from the SDK start already finds the instance.
    _instance = engine::Ref<SDKInitializer>(initializer);
    initializer->Init();
}

void SDKInitializer::Init() {
    engine::DontDestroyOnLoad(&gameObject());
    SingularInit();
    FacebookSDKInit();
}

void SDKInitializer::SingularInit() {
    IAttributionSdk& sdk = SdkRegistry::Attribution();
    sdk.SetCustomUserId(DefineValues::DeviceUniqueID());
    sdk.Init();
}

void SDKInitializer::FacebookSDKInit() {
    IAnalyticsSdk& sdk = SdkRegistry::Analytics();
    // Completion may arrive on a later frame, when this component may be gone; the callbacks check
    // the reference first.
    engine::Ref<SDKInitializer> self(this);
    sdk.Init(
        [self] {
            if (self) self->OnInitComplete();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideUnity(isGameShown);
        });
    engine::Log::Info(fmt::format("Analytics SDK initialisation requested, app id {}", sdk.AppId()));
}

void SDKInitializer::OnInitComplete() {
    // Raised before the events are sent, so code they reach sees the SDK as ready.
    isInit = true;
    engine::Log::Info("Success - Check log for details");
    AppEventManager::AppEvent_APP_INSTALL();  // only on the first launch
    AppEventManager::AppEvent_APP_START();
}

void SDKInitializer::OnHideUnity(bool /*isGameShown*/) {}
