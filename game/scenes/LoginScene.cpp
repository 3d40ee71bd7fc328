#include "game/scenes/LoginScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/framework/network/NetworkClient.h"
#include "game/framework/ui/BackButtonHandler.h"
#include "game/model/Enum_AgeGrade.h"
#include "game/player/DataManager.h"
#include "game/player/DefineValues.h"
#include "game/services/AudioManager.h"
#include "game/services/BrannochPushMessages.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/services/SDKInitializer.h"
#include "game/services/SoundCommon.h"

void LoginScene::Awake() {
    // The platform shell keeps the screen awake for the whole run; the frame rate is ours to ask for.
    engine::Time::targetFrameRate = kTargetFrameRate;
    DefineValues::Version = DefineValues::VersionFromString(BRANNOCH_VERSION);
    SDKInitializer::CreateSDKInitializer();
    if (GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance()) ads->InitAD(Enum_AgeGrade::MaturAudience);
    StartCoroutine(CoWaitingForReadyData(), "CoWaitingForReadyData");
}

engine::Routine LoginScene::CoWaitingForReadyData() {
    while (!SDKInitializer::isInit) co_await engine::NextFrame();

    engine::Ref<DataManager> data(DataManager::Instance());
    if (!data) co_return;  // the app is quitting
    data->InitAllData();
    while (!data->IsReady()) co_await engine::NextFrame();

    UserData* record = data->Record();
    if (!record) {
        StopStartup(data->LoadError());
        co_return;
    }
    record->UpdateOfflineTimeInfo();

    BrannochPushMessages* push = BrannochPushMessages::Instance();
    push->InitLocalPushNotification();
    push->SetStartNotifications();

    AudioManager::SetBGMVolume();
    AudioManager::SetSFXVolume();
    AudioManager::PlayBGM(SoundCommon::BGM_NORMAL);

    engine::SceneManager::LoadScene(std::string(kGameSceneName));

    engine::Ref<TrellFramework::Network::NetworkClient> network(TrellFramework::Network::NetworkClient::Instance());
    // The client restores its cache when it starts, a frame after it is made: wait for that first, or
    // the replay flag would be read before it can be set and start-up would never wait for the replay.
    while (network && (network->Core() == nullptr || network->IsSyncingOfflineData())) co_await engine::NextFrame();

    engine::Log::Info("CoWaitingForReady is finished");
    ReadyAllData();
    _finished = true;
}

void LoginScene::ReadyAllData() {
    if (auto* network = TrellFramework::Network::NetworkClient::Instance()) network->StartNetworkThread();
    // Start-up is over: from now on the back button closes what is open.
    if (auto* back = TrellFramework::BackButtonHandler::Instance()) back->StartBackButtonEvent();
}

void LoginScene::StopStartup(std::string message) {
    _startupError = std::move(message);
    engine::Log::Error("Start-up stopped: " + _startupError);
    if (engine::GameObject* label = engine::FindGameObject("Canvas/Message"))
        if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetTextKey("startup.stopped", {_startupError});
}
