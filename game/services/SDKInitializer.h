#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Starts the attribution and the social/analytics SDKs at launch; `isInit` goes true once the
/// social/analytics SDK reports its initialisation complete, which the start-up sequence waits for.
class SDKInitializer final : public engine::Component {
public:
    static inline bool isInit = false;

    /// The one initialiser, or nullptr before CreateSDKInitializer.
    static SDKInitializer* Instance() { return _instance.get(); }

    /// Finds the scene's initialiser or creates one on an object "_SDKInitializer", and initialises the
    /// SDKs; does nothing when one is already set up.
    static void CreateSDKInitializer();

    /// Keeps its object across scene loads, then starts the attribution and the analytics SDK.
    void Init();
    void SingularInit();
    void FacebookSDKInit();
    /// The analytics SDK is ready: raise `isInit` and send the launch events.
    void OnInitComplete();
    /// The SDK hid or showed the game; nothing to do.
    void OnHideUnity(bool isGameShown);

private:
    static void EnsureReset();

    static inline engine::Ref<SDKInitializer> _instance;
    static inline bool _resetRegistered = false;
};
