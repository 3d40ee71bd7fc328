#include "tools/balance_report/SessionPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/Reachability.h"
#include "game/menus/common/BotUIController.h"
#include "game/player/UserData.h"
#include "game/menus/common/UITabAdLoading.h"
#include "game/menus/offline/UITabOfflineReward.h"
#include "game/services/AdOverlay.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/services/IRewardedAd.h"
#include "game/stage/StageController.h"

namespace {
/// The report plays offline; an advert needs the network only while it is asked for.
template <class F>
void Online(F&& ask) {
    const auto mode = engine::net::Reachability::GetMode();
    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOnline);
    ask();
    engine::net::Reachability::SetMode(mode);
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

/// Adverts load in real time, which a headless run outpaces: ask only for one that is ready.
bool AdvertReady() {
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    return ads != nullptr && ads->RewardedAd() != nullptr && ads->RewardedAd()->IsLoaded();
}
}  // namespace

void SessionPlayer::Act(UserData& user, double seconds) {
    if (AdOverlay* ad = engine::Runtime::Current().FindObjectOfType<AdOverlay>(false); ad != nullptr && !ad->IsClosed()) {
        if (ad->CanClose()) ad->ClickClose();
        return;
    }
    BotUIController* bot = BotUIController::Instance();
    StageController* stage = StageController::Instance();
    if (bot == nullptr || stage == nullptr) return;

    const int tab = static_cast<int>(bot->CurrentTab());
    if (tab != _openTab) {
        _openTab = tab;
        _openSince = seconds;
    }
    if (bot->CurrentTab() == EnumBotTab::AdLoading) {
        if (auto* loading = engine::Runtime::Current().FindObjectOfType<UITabAdLoading>(false)) loading->Close();
        return;
    }
    if (bot->CurrentTab() == EnumBotTab::OfflineReward) {
        if (auto* offline = engine::Runtime::Current().FindObjectOfType<UITabOfflineReward>(false)) {
            // Doubled by an advert when one is ready, as a player who wants the most would.
            if (AdvertReady()) {
                Online([offline] { offline->ClickAdClaim(); });
                _counts.offlineAdverts += 1;
            } else {
                offline->ClickClaim();
            }
            _counts.offlineClaims += 1;
            return;
        }
    }
    if (bot->CurrentTab() != EnumBotTab::None) {
        if (seconds - _openSince >= StuckTabSeconds) {
            // Through the tab protocol: CloseAll hides the panels but leaves the tab counted as open.
            _counts.closedByTab[std::string(ToString(bot->CurrentTab()))] += 1;
            bot->ToggleTab(bot->CurrentTab());
        }
        return;
    }
    if (stage->IsDungeon() || !AdvertReady()) return;
    if (Shown(stage->hud.btnCoinAd)) {
        Online([stage] { stage->ClickCoinAd(); });
        _counts.coinBonuses += 1;
        return;
    }
    if (user.AutoSkillTime() <= 0 && Shown(stage->hud.btnAutoSkill)) {
        Online([stage] { stage->ClickAutoSkillAd(); });
        _counts.autoSkillAdverts += 1;
    }
}
