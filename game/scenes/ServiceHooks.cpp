/*
 * Fills the callback slots of the player events and the advert overlay with calls into the
 * services, so those callers need not know the services. The callbacks run later and look up their
 * targets then, allowing for ones that are missing.
 */
#include "game/scenes/ServiceHooks.h"

#include "engine/core/Ref.h"
#include "game/framework/ui/BackButtonHandler.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerEvents.h"
#include "game/services/AdOverlay.h"
#include "game/services/AppEventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/BrannochPushMessages.h"

void ConnectServiceHooks() {
    PlayerEvents::playerLevel = [](int level) { AppEventManager::AppEvent_PLAYER_LEVEL(level); };
    PlayerEvents::stageFirst = [](int stageNumMax) { AppEventManager::AppEvent_STAGE_FIRST(stageNumMax); };
    PlayerEvents::recordLoaded = [](DataManager& manager) {
        // The two volumes live in the player record of this manager, while it lives.
        engine::Ref<DataManager> self(&manager);
        // Both volumes are read from the record at each call, so a changed setting needs no new
        // hook. Without a manager or record they are 1.0.
        AudioManager::SetVolumeSource([self] { return self && self->Record() ? self->Record()->volumeBGM : 1.0f; },
                                      [self] { return self && self->Record() ? self->Record()->volumeSFX : 1.0f; });
    };
    PlayerEvents::dataSaved = [] {
        if (BrannochPushMessages* push = BrannochPushMessages::Instance()) push->SetAllNotifications();
    };

    using TrellFramework::BackButtonHandler;
    // The first function blocks the back key and returns whether it was blocked before; the second
    // puts that state back. A key already blocked gives true and so stays blocked after the
    // advert.
    AdOverlay::SetBackKeyHold({
        [] {
            BackButtonHandler* back = BackButtonHandler::Instance();
            if (back == nullptr) return false;
            const bool wasBlocked = back->IsBackButtonBlocking();
            back->BlockBackButton(true);
            return wasBlocked;
        },
        // At teardown the handler may be gone already: none is made for this.
        [](bool wasBlocked) {
            if (BackButtonHandler::HasInstance())
                if (BackButtonHandler* back = BackButtonHandler::Instance()) back->BlockBackButton(wasBlocked);
        },
    });
}
