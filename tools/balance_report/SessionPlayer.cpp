#include "tools/balance_report/SessionPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/Reachability.h"
#include "game/menus/BotUIController.h"
#include "game/player/UserData.h"
#include "game/services/AdOverlay.h"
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
    if (bot->CurrentTab() != EnumBotTab::None) {
        if (seconds - _openSince >= StuckTabSeconds) {
            // Through the tab protocol: CloseAll hides the panels but leaves the tab counted as open.
            bot->ToggleTab(bot->CurrentTab());
            _counts.tabsClosed += 1;
        }
        return;
    }
    if (stage->IsDungeon()) return;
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
