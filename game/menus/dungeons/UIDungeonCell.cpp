/*
 * Runs one dungeon's cell, from its lock and cool-down display to the start of the run. SetData
 * picks the locked or open look, RefreshCoolDown switches between Enter and the timer with its
 * advert button, and a coroutine repeats that once a second until the time is up. ClickEnter books
 * the cool-down and a fresh set of advert entries in the player record; an advert watched later
 * spends one of them. The cell never counts remainTime down itself, it only reads it and sets it
 * on entry.
 */
#include "game/menus/dungeons/UIDungeonCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiNode.h"
#include "game/menus/common/BotUIController.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AppEventManager.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

namespace {
/// Closes the dungeons tab if it is the one open, then starts the run.
void CloseTabAndEnter(BotUIController* bot, DungeonType type, bool byAdvert) {
    if (bot == nullptr) return;
    // The test matters because the call is a toggle: while an advert ran, the player may have left
    // this tab.
    if (bot->CurrentTab() == EnumBotTab::Dungeon) bot->ToggleTab(EnumBotTab::Dungeon);
    if (IStageServices* stage = bot->Stage()) stage->EnterDungeon(type, byAdvert);
}

// A missing menu or stage counts as no, so callers can ask this before they change the record.
bool CanEnter(const BotUIController* bot) {
    const IStageServices* stage = bot != nullptr ? bot->Stage() : nullptr;
    return stage != nullptr && stage->CanEnterDungeon();
}

void OpenAdLoading(BotUIController* bot) {
    if (bot != nullptr) bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
}
}  // namespace

UserData* UIDungeonCell::User() const {
    // The result can be null, when the cell was given no record and there is no DataManager, so it
    // is tested before use.
    if (userData != nullptr) return userData;
    DataManager* data = DataManager::Instance();
    return data != nullptr ? data->Record() : nullptr;
}

engine::text::TextKey UIDungeonCell::LockText(int unlockLevel) {
    return engine::text::TextKey("common.requires_level", {std::to_string(unlockLevel)});
}

void UIDungeonCell::SetData(const DungeonInfo& dungeonInfo) {
    _dungeonInfo = dungeonInfo;
    if (engine::ui::Image* icon = _imgIcon.get()) icon->SetSprite(dungeonInfo.img);
    // The cell can be filled again for another dungeon; a countdown still running from before
    // would otherwise go on beside the new one.
    StopCoroutine("SetTimeText");
    // Cleared first because the locked path returns early, and OnEnable must not start a countdown
    // for a locked cell.
    _isUnlocked = false;
    StageHud::SetShown(_objTimer, false);
    StageHud::SetShown(_objAd, false);
    StageHud::SetShown(_objNote, false);
    UserData* user = User();
    // Without a record the cell shows as locked. Reaching the level exactly is enough: with
    // unlockLevel 10, level 9 is locked and level 10 is open.
    if (user == nullptr || user->GetLevel() < dungeonInfo.unlockLevel) {
        StageHud::SetShown(_block, true);
        StageHud::SetText(_txtDungeon, LockText(dungeonInfo.unlockLevel));
        StageHud::SetShown(_objEnter, false);
        return;
    }
    StageHud::SetShown(_block, false);
    StageHud::SetText(_txtDungeon, engine::text::TextKey(DungeonCaptionKey(dungeonInfo.type)));
    const bool note = dungeonInfo.type == DungeonType::SKILL;
    StageHud::SetShown(_objNote, note);
    // The name moves up over the note.
    if (engine::ui::Text* name = _txtDungeon.get())
        engine::ui::RectTransform::Of(name->gameObject())->Stretch(NameLeft, note ? 96.0f : NameInset, NameRight, NameInset);
    _isUnlocked = true;
    // RefreshCoolDown stands first so that the display is right even when no coroutine is started,
    // be it because the time is up or because the cell is still inactive.
    if (RefreshCoolDown() && gameObject().activeInHierarchy()) StartCoroutine(SetTimeText(), "SetTimeText");
}

void UIDungeonCell::OnEnable() {
    // A cell filled while its list was still waking up starts its countdown once it is live.
    if (_isUnlocked && RefreshCoolDown()) StartCoroutine(SetTimeText(), "SetTimeText");
}

// Redraws and answers in one call, which lets SetTimeText use it as its loop condition. Without a
// record it returns false and leaves the display as it was.
bool UIDungeonCell::RefreshCoolDown() {
    UserData* user = User();
    if (user == nullptr) return false;
    const MyDungeonInfo& mine = user->GetMyDungeonInfo(_dungeonInfo.type);
    if (mine.remainTime < 1) {
        StageHud::SetShown(_objEnter, true);
        StageHud::SetShown(_objTimer, false);
        StageHud::SetShown(_objAd, false);
        return false;
    }
    StageHud::SetShown(_objEnter, false);
    StageHud::SetShown(_objTimer, true);
    StageHud::SetText(_txtTimer, UtilityFunctions::GetTimeString(mine.remainTime));
    // The advert button needs both a dungeon that allows adverts and an entry left. With 3 left it
    // reads "3/5"; at 0 it disappears while the timer stays.
    const bool ad = _dungeonInfo.isRvPossible && mine.remainRvCount > 0;
    StageHud::SetShown(_objAd, ad);
    if (ad) StageHud::SetText(_txtAdCount, fmt::format("{}/{}", mine.remainRvCount, AdEntriesPerCoolDown));
    return true;
}

// Refreshes at once and then every second. The call that ends the loop has already put Enter back
// in place of the timer.
engine::Routine UIDungeonCell::SetTimeText() {
    while (RefreshCoolDown()) co_await engine::WaitForSeconds(1.0f);
}

void UIDungeonCell::ClickEnter() {
    // A click for the rune dungeon ends here, before anything is booked.
    if (_dungeonInfo.type == DungeonType::RUNE) return;
    UserData* user = User();
    // Booking an entry that cannot start would cost a cool-down for nothing.
    if (user == nullptr || !CanEnter(botUIController.get())) return;
    // Held by reference, because the new cool-down and advert count are written through it.
    MyDungeonInfo& mine = user->GetMyDungeonInfo(_dungeonInfo.type);
    // Enter is not redrawn after a booking, so this test is what stops a second click from booking
    // again during the cool-down.
    if (mine.remainTime > 0) return;
    AppEventManager::AppEvent_DUNGEON_ENTER(_dungeonInfo.type);
    mine.remainTime = _dungeonInfo.coolTime;
    // Advert entries are refilled here and do not add up over cool-downs: 2 left over become 5,
    // not 7.
    mine.remainRvCount = AdEntriesPerCoolDown;
    CloseTabAndEnter(botUIController.get(), _dungeonInfo.type, false);
}

void UIDungeonCell::ClickAd() {
    if (UtilityFunctions::IsOffline()) {
        OpenAdLoading(botUIController.get());
        return;
    }
    // Only the skill dungeon has its own advert kind here; the other types share one.
    const Enum_AD_Type kind =
        _dungeonInfo.type == DungeonType::SKILL ? Enum_AD_Type::dungeon_skill : Enum_AD_Type::dungeon_craft_all;
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    if (ads != nullptr && ads->IsReadyRewardAD()) {
        // The cell may be rebuilt before the advert closes; the entry it paid for is still owed.
        const DungeonType type = _dungeonInfo.type;
        UserData* user = User();
        const engine::Ref<BotUIController> bot = botUIController;
        // The callback captures no `this`, and AdResult is static, so the outcome can be handled
        // without the cell. The menu is looked up only when the result arrives.
        ads->RewardADRequest(kind, [type, user, bot](bool result) { AdResult(type, user, bot.get(), result); });
        return;
    }
    // Reached online when there is no advert manager or no advert is ready. No entry is spent on
    // this path.
    AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(kind);
    engine::Log::Error("광고 아직 로드 안됨");
    OpenAdLoading(botUIController.get());
}

void UIDungeonCell::RewardADResult(bool result) { AdResult(_dungeonInfo.type, User(), botUIController.get(), result); }

void UIDungeonCell::EnterByAd() { EnterByAd(_dungeonInfo.type, User(), botUIController.get()); }

void UIDungeonCell::AdResult(DungeonType type, UserData* user, BotUIController* bot, bool result) {
    // An advert that gave no reward leaves the entry count as it is.
    if (!result) {
        engine::Log::Error("광고 보상 획득 실패");
        return;
    }
    EnterByAd(type, user, bot);
}

void UIDungeonCell::EnterByAd(DungeonType type, UserData* user, BotUIController* bot) {
    // Asked again because time has passed since the click and the stage may no longer allow an
    // entry. The count is untouched in that case.
    if (user == nullptr || !CanEnter(bot)) return;
    MyDungeonInfo& mine = user->GetMyDungeonInfo(type);
    if (mine.remainRvCount < 1) return;
    // An advert entry works during the cool-down and does not restart it: with 3 entries left the
    // count drops to 2 and remainTime stays the same.
    mine.remainRvCount -= 1;
    CloseTabAndEnter(bot, type, true);
}

void UIDungeonCell::RegisterTemplate() {
    if (engine::PrefabRegistry::Find(TemplateId) != nullptr) return;
    // The builder creates the child objects and stores references to them in the component, which
    // is how SetData and RefreshCoolDown find them later. Texts start empty and the changing parts
    // start hidden until SetData runs.
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        using engine::ui::TextAnchor;
        using engine::ui::UiNode;
        UiNode cell = engine::ui::UiBuilder::Wrap(&root);
        const engine::ui::UiStyle& style = cell.style();
        cell.Size(100, CellHeight).Frame(style.plainFrame);
        auto* component = cell.Add<UIDungeonCell>();

        UiNode basic = cell.Child("Basic").Stretch();
        basic.NoHits();
        component->_basicObject = basic.gameObject();
        UiNode special = cell.Child("Special").Stretch();
        special.NoHits();
        special.Active(false);
        component->_specialObject = special.gameObject();

        UiNode frame = basic.Child("IconFrame").Anchor({0, 0.5f}).Pos(16, 0).Size(168, 168).Frame(style.wellFrame);
        frame.NoHits();
        UiNode icon = frame.Child("Icon").Stretch(8, 8, 8, 8).Image("dungeons/craft_all");
        icon.image()->SetPreserveAspect(true);
        icon.NoHits();
        component->_imgIcon = icon.image();

        // The lock cover dims the cell; the name's place then says what level opens it.
        UiNode block = cell.Child("Block").Stretch().Fill(engine::Color{0.03f, 0.04f, 0.08f, 0.62f});
        block.Child("Lock").Anchor({1, 0.5f}).Pos(-90, 0).Size(104, 104).Image("icons/lock").NoHits();
        block.Active(false);
        component->_block = block.gameObject();

        // Created after Block and so drawn over the dimming cover: in a locked cell this text
        // carries the required level.
        UiNode name = cell.Child("Name").Stretch(NameLeft, NameInset, NameRight, NameInset);
        name.Text("", style.heading.With(38).Aligned(TextAnchor::MiddleLeft));
        name.text()->SetWrap(true);
        name.NoHits();
        component->_txtDungeon = name.text();
        // In a cell 200 high, 14 below and 104 above leave the note the band from 14 to 96.
        // SetData raises the name's lower inset to that same 96, so changing one means changing
        // the other.
        UiNode note = cell.Child("Note").Stretch(204, 14, 310, 104);
        note.Text("", style.caption.With(30).With(style.gold).Aligned(TextAnchor::MiddleLeft)).Key("dungeon.skill_sword_only");
        note.text()->SetWrap(true);
        note.NoHits();
        note.Active(false);
        component->_objNote = note.gameObject();

        UiNode enter = cell.Child("Enter").Anchor({1, 0.5f}).Pos(-24, 0).Size(280, 130);
        enter.Button(style.primary, engine::text::TextKey("dungeon.enter"), [component] { component->ClickEnter(); });
        component->_objEnter = enter.gameObject();

        // Timer and advert button take the place of Enter on the right, at the same width of 280.
        // Their heights fit the cell closely: 12 + 60 from the top and 110 + 12 from the bottom
        // make 194 of 200.
        UiNode timer = cell.Child("Timer").Anchor({1, 1}).Pos(-24, -12).Size(280, 60);
        timer.NoHits();
        timer.Child("Icon").Anchor({0, 0.5f}).Pos(4, 0).Size(56, 56).Image("icons/timer").NoHits();
        UiNode time = timer.Child("Text").Stretch(70, 0, 0, 0);
        time.Text("", style.number.With(40).Aligned(TextAnchor::MiddleLeft));
        time.NoHits();
        timer.Active(false);
        component->_objTimer = timer.gameObject();
        component->_txtTimer = time.text();

        UiNode ad = cell.Child("Ad").Anchor({1, 0}).Pos(-24, 12).Size(280, 110);
        ad.Button(style.secondary, {}, [component] { component->ClickAd(); });
        ad.Child("Icon").Anchor({0, 0.5f}).Pos(18, 0).Size(80, 80).Image("icons/advert").NoHits();
        UiNode count = ad.Child("Count").Stretch(108, 0, 12, 0);
        count.Text("", style.secondary.label.With(40));
        count.NoHits();
        ad.Active(false);
        component->_objAd = ad.gameObject();
        component->_txtAdCount = count.text();
    });
}
