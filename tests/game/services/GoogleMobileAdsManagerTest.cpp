/*
 * Checks that the ads manager answers each reward request exactly once, with true only if the
 * reward was earned, and keeps a next advert loading. The first group drives scripted adverts by
 * hand, so a test decides when a load finishes, a reward is earned or an advert closes. The second
 * group runs the desktop adverts on the harness's clock, with load time, failures and overlay
 * chosen through settings made before the advert is requested. Both boot the real game first,
 * because the manager and its first loads come from start-up.
 */
#include "game/services/GoogleMobileAdsManager.h"

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdOverlay.h"
#include "game/services/DesktopMobileAds.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ScriptedMobileAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

/// Records every answer a requester gets.
struct Requester {
    // A list rather than a flag, so that a second answer shows up as an extra entry and fails the
    // comparison.
    std::vector<bool> answers;
    // The callback points back to this object, which must stay where it is for as long as an
    // answer may still come.
    GoogleMobileAdsManager::ResultCallback Callback() {
        return [this](bool earned) { answers.push_back(earned); };
    }
};

// Boots the game with scripted adverts. `ads` and `manager` are borrowed pointers for use while
// the harness lives.
class ScriptedAds : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarnessOptions o;
        o.scriptedAds = true;
        // The harness sits in an optional because it needs its options when it is constructed, and
        // those are only put together here.
        h.emplace(o);
        ASSERT_TRUE(h->Boot());
        ads = h->Ads();
        ASSERT_NE(ads, nullptr);
        manager = GoogleMobileAdsManager::Instance();
    }
    // A file that has not been written yet reads as empty text, so a search in it finds nothing
    // instead of failing.
    std::string Analytics() const { return h->ReadDataFile("AnalyticsEvents.jsonl").value_or(""); }

    std::optional<GameHarness> h;
    ScriptedMobileAds* ads = nullptr;
    GoogleMobileAdsManager* manager = nullptr;
};

}  // namespace

// Start-up alone must make one rewarded advert and one interstitial. The other scripted tests
// build on this: the advert they finish or fail first is the one made here.
TEST_F(ScriptedAds, StartUpInitialisesWithTheMatureRatingAndLoadsOneOfEach) {
    EXPECT_EQ(manager->CurrentAgeGrade(), Enum_AgeGrade::MaturAudience);
    EXPECT_TRUE(ads->pauseOnBackground);
    ASSERT_EQ(ads->rewarded.size(), 1u);
    ASSERT_EQ(ads->interstitials.size(), 1u);
    EXPECT_EQ(ads->LastRewarded().loadCalls, 1);
    EXPECT_EQ(ads->LastRewarded().request.Extra("max_ad_content_rating"), "MA");
}

TEST_F(ScriptedAds, EarnedThenClosedAnswersTrueOnceAndStartsTheNextLoad) {
    ads->LastRewarded().FinishLoad();
    ASSERT_TRUE(manager->IsReadyRewardAD());
    Requester r;
    // Taken before the request, because each close makes a new advert and LastRewarded() then
    // means that one. The reference is used after the list has grown, so the adverts must keep
    // their addresses.
    auto& shown = ads->LastRewarded();
    manager->RewardADRequest(Enum_AD_Type::bonus_coin, r.Callback());
    EXPECT_EQ(shown.showCalls, 1);
    shown.Open();
    shown.Earn("coin", 5);
    EXPECT_EQ(r.answers, std::vector<bool>{true});  // paid when earned, before anything closes the advert
    shown.Close();  // its own close after the payment answers nobody
    shown.Close();
    EXPECT_EQ(r.answers, std::vector<bool>{true});
    // One advert from start-up and one for each of the two closes make three.
    EXPECT_EQ(ads->rewarded.size(), 3u);  // each close starts a fresh load
    EXPECT_FALSE(manager->HasPendingRequester());
    EXPECT_TRUE(GameHarness::LogContains("HandleRewardedAdRewarded event received for 5 coin"));
    EXPECT_TRUE(GameHarness::LogContains("HandleRewardedAdClosed event received"));
    EXPECT_NE(Analytics().find("\"STEP\":\"AD_Start\""), std::string::npos);
}

// Closing without an Earn() in between is the only difference from the paid case, and it must give
// a single false.
TEST_F(ScriptedAds, ClosedWithoutTheRewardAnswersFalse) {
    ads->LastRewarded().FinishLoad();
    Requester r;
    auto& shown = ads->LastRewarded();
    manager->RewardADRequest(Enum_AD_Type::auto_skill, r.Callback());
    shown.Open();
    shown.Close();
    EXPECT_EQ(r.answers, std::vector<bool>{false});
}

// The earned mark belongs to one request. The first advert is earned and closed, the second only
// closed; if the mark were kept, the second requester would be told true.
TEST_F(ScriptedAds, ARewardFromAnEarlierAdvertDoesNotCarryOver) {
    ads->LastRewarded().FinishLoad();
    Requester first, second;
    auto& a = ads->LastRewarded();
    manager->RewardADRequest(Enum_AD_Type::auto_skill, first.Callback());
    a.Open();
    a.Earn();
    a.Close();
    // This is already the next advert, whose load began when the first one closed.
    ads->LastRewarded().FinishLoad();
    auto& b = ads->LastRewarded();
    manager->RewardADRequest(Enum_AD_Type::auto_skill, second.Callback());
    b.Open();
    b.Close();
    EXPECT_EQ(first.answers, std::vector<bool>{true});
    EXPECT_EQ(second.answers, std::vector<bool>{false});
}

// The load from start-up has not finished here, so nothing can be shown. The requester hears false
// within the call itself, and one new advert is made and loaded once.
TEST_F(ScriptedAds, ARequestWithNothingLoadedAnswersFalseAtOnceAndStartsALoad) {
    Requester r;
    const std::size_t before = ads->rewarded.size();
    manager->RewardADRequest(Enum_AD_Type::offline_reward, r.Callback());
    EXPECT_EQ(r.answers, std::vector<bool>{false});
    EXPECT_EQ(ads->rewarded.size(), before + 1);
    EXPECT_EQ(ads->LastRewarded().loadCalls, 1);
    EXPECT_EQ(manager->CurrentADType(), Enum_AD_Type::offline_reward);
    const std::string events = Analytics();
    // The two keys are searched as one piece of text, so the check also depends on their order in
    // the event line.
    EXPECT_NE(events.find("\"STEP\":\"AD_Not_Ready\",\"ACCESSED_BY\":\"offline_reward\""), std::string::npos)
        << events;
}

// A callback handed over while nothing is ready is called once when the load ends. The count tells
// the cases apart: 1 is right, 2 would mean the first handler also fired for the later advert, and
// 11 that the removed handler still fired.
TEST_F(ScriptedAds, IsReadyStartsALoadWhenNothingIsLoadedAndTellsTheLoadedCallback) {
    int loaded = 0;
    auto onLoaded = AdEvent<>::MakeHandler([&loaded] { ++loaded; });
    EXPECT_FALSE(manager->IsReadyRewardAD(onLoaded));
    ads->LastRewarded().FinishLoad();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager->IsReadyRewardAD());

    const std::size_t made = ads->rewarded.size();
    EXPECT_TRUE(manager->IsReadyRewardAD());  // loaded: nothing new
    EXPECT_EQ(ads->rewarded.size(), made);
    // Kept in a variable because the same handler has to be given again to remove it.
    auto another = AdEvent<>::MakeHandler([&loaded] { loaded += 10; });
    manager->CreateAndLoadRewardedAd(another);
    manager->RemoveRVOnLoadCallback(another);
    ads->LastRewarded().FinishLoad();
    EXPECT_EQ(loaded, 1);
}

// Asking three times during one load must neither make new adverts nor load the same one again,
// yet all three callbacks are told when it finishes.
TEST_F(ScriptedAds, AskingWhileALoadIsUnderWayLeavesItToFinish) {
    auto& loading = ads->LastRewarded();
    const std::size_t made = ads->rewarded.size();
    int told = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(manager->IsReadyRewardAD(AdEvent<>::MakeHandler([&told] { ++told; })));
    EXPECT_EQ(ads->rewarded.size(), made);
    EXPECT_EQ(loading.loadCalls, 1);
    loading.FinishLoad();
    EXPECT_EQ(told, 3);
    EXPECT_TRUE(manager->IsReadyRewardAD());
    // A dropped advert's late answer does not end the load of the one that replaced it.
    manager->CreateAndLoadRewardedAd();
    auto& replacement = ads->LastRewarded();
    // The dropped advert fails late. If that cleared the loading state, the next question would
    // start another load, and the last advert would no longer be the replacement.
    loading.FailLoad();
    EXPECT_FALSE(manager->IsReadyRewardAD());
    EXPECT_EQ(&ads->LastRewarded(), &replacement);
}

TEST_F(ScriptedAds, AFailedShowAnswersFalseAndReloads) {
    ads->LastRewarded().FinishLoad();
    Requester r;
    auto& shown = ads->LastRewarded();
    manager->RewardADRequest(Enum_AD_Type::dungeon_skill, r.Callback());
    // Counted after the request, so the one advert added below can only come from the failed show.
    const std::size_t before = ads->rewarded.size();
    shown.FailShow();
    EXPECT_EQ(r.answers, std::vector<bool>{false});
    EXPECT_EQ(ads->rewarded.size(), before + 1);
    EXPECT_TRUE(GameHarness::LogContains("HandleRewardedAdFailedToShow event received"));
}

// A failed load leaves a line in the analytics, and the next question is answered false, with the
// latest advert loaded just once.
TEST_F(ScriptedAds, ALoadFailureIsReportedAndTheNextRequestReloads) {
    ads->LastRewarded().FailLoad();
    EXPECT_NE(Analytics().find("AD_Loading_fail"), std::string::npos);
    EXPECT_FALSE(manager->IsReadyRewardAD());
    EXPECT_EQ(ads->LastRewarded().loadCalls, 1);
}

// The caller is always let go on. With nothing loaded, the callback runs at once, the unfinished
// advert is destroyed and a new one made. With one loaded, the callback waits for the close, so
// the count stays at 1 while the advert shows and becomes 2 after it.
TEST_F(ScriptedAds, ShowInterstitialWithNothingLoadedCompletesAtOnceAndLoadsOne) {
    int completed = 0;
    const std::size_t before = ads->interstitials.size();
    auto& old = ads->LastInterstitial();
    manager->ShowInterstitial([&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(old.destroyed);
    EXPECT_EQ(ads->interstitials.size(), before + 1);

    ads->LastInterstitial().FinishLoad();
    auto& shown = ads->LastInterstitial();
    manager->ShowInterstitial([&completed] { ++completed; });
    EXPECT_EQ(shown.showCalls, 1);
    EXPECT_EQ(completed, 1);
    shown.Close();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(ads->interstitials.size(), before + 2);  // a closed interstitial is replaced
}

// One row per audience. Only the under-13 grade sets the child tag, and it carries no extras; teen
// and mature carry a rating. A value outside the enum, here 9, gets the same request as None.
TEST(AdRequest, CarriesTheRatingOfTheAudience) {
    struct Case {
        Enum_AgeGrade grade;
        std::optional<bool> childTag;
        std::vector<std::pair<std::string, std::string>> extras;
    };
    const Case cases[] = {
        {Enum_AgeGrade::None, std::nullopt, {{"color_bg", "9B30FF"}}},
        {Enum_AgeGrade::Unter13, true, {}},
        {Enum_AgeGrade::Teen, std::nullopt, {{"max_ad_content_rating", "T"}}},
        {Enum_AgeGrade::MaturAudience, std::nullopt, {{"max_ad_content_rating", "MA"}}},
        {static_cast<Enum_AgeGrade>(9), std::nullopt, {{"color_bg", "9B30FF"}}},
    };
    for (const Case& c : cases) {
        const AdRequest r = GoogleMobileAdsManager::CreateAdRequest(c.grade);
        // The grade's number is printed on failure, since the loop gives no other hint of which
        // row was wrong.
        EXPECT_EQ(r.tagForChildDirectedTreatment, c.childTag) << static_cast<int>(c.grade);
        EXPECT_EQ(r.extras, c.extras) << static_cast<int>(c.grade);
    }
}

// The desktop stand-in, as players get it: load time and failures come from the settings.
class DesktopAds : public ::testing::Test {
protected:
    // Settings are shared by the whole process, so they are cleared here to keep one test's
    // choices out of the next.
    void TearDown() override { engine::Settings::Clear(); }
    // Settings that shape the load must be made before this call. It checks the boot with EXPECT
    // because GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    GoogleMobileAdsManager* BootAndWaitForLoad(double seconds = 3.0) {
        EXPECT_TRUE(h.Boot());
        GoogleMobileAdsManager* m = GoogleMobileAdsManager::Instance();
        h.RunUntil([m] { return m->RewardedAd() && m->RewardedAd()->IsLoaded(); }, seconds);
        return m;
    }
    GameHarness h;
};

// The timing shows that asking does not restart a load. The load takes 2 seconds and is asked
// about after 1; the wait then allows 1.5 more, 2.5 in all. Had the question started it again, it
// would end at 3 and the wait would run out.
TEST_F(DesktopAds, HeadlessAdvertCompletesWithTheRewardAfterItsLoadTime) {
    engine::Settings::Set("ad-load-seconds", "2");
    ASSERT_TRUE(h.Boot());
    GoogleMobileAdsManager* m = GoogleMobileAdsManager::Instance();
    EXPECT_FALSE(m->IsReadyRewardAD());
    m->CreateAndLoadRewardedAd();  // a fresh load: two seconds from now
    h.Advance(1.0);
    EXPECT_FALSE(m->RewardedAd()->IsLoaded());
    EXPECT_FALSE(m->IsReadyRewardAD());  // asked meanwhile: the load goes on
    ASSERT_TRUE(h.RunUntil([m] { return m->RewardedAd()->IsLoaded(); }, 1.5));
    Requester r;
    m->RewardADRequest(Enum_AD_Type::bonus_coin, r.Callback());
    // Without the overlay setting there is no countdown and nothing to tap: the answer comes
    // within two frames.
    h.Frame(2);
    EXPECT_EQ(r.answers, std::vector<bool>{true});
    EXPECT_EQ(h.Find("AdOverlay"), nullptr);
}

TEST_F(DesktopAds, FailingLoadsNeverBecomeReady) {
    engine::Settings::Set("ad-fail-load", "1");
    ASSERT_TRUE(h.Boot());
    GoogleMobileAdsManager* m = GoogleMobileAdsManager::Instance();
    h.Advance(3.0);
    EXPECT_FALSE(m->IsReadyRewardAD());
    EXPECT_NE(h.ReadDataFile("AnalyticsEvents.jsonl").value_or("").find("AD_Loading_fail"), std::string::npos);
}

// The advert loads normally and counts as ready, and fails only when shown. The requester must
// still get its answer, a false.
TEST_F(DesktopAds, FailingShowsAnswerFalse) {
    engine::Settings::Set("ad-fail-show", "1");
    GoogleMobileAdsManager* m = BootAndWaitForLoad();
    ASSERT_TRUE(m->IsReadyRewardAD());
    Requester r;
    m->RewardADRequest(Enum_AD_Type::auto_skill, r.Callback());
    h.Frame(2);
    EXPECT_EQ(r.answers, std::vector<bool>{false});
}

// With a countdown of 3 seconds there is no answer at 2.0 and a true at 3.1, while the overlay is
// still open. The close then adds no second answer, removes the overlay and sets game time running
// again.
TEST_F(DesktopAds, TheOverlayPaysAtTheEndOfItsCountdownAndItsCloseButtonPaysNothingMore) {
    engine::Settings::Set("ad-overlay", "1");
    engine::Settings::Set("ad-countdown-seconds", "3");
    GoogleMobileAdsManager* m = BootAndWaitForLoad();
    Requester r;
    m->RewardADRequest(Enum_AD_Type::bonus_coin, r.Callback());
    ASSERT_NE(h.Find("AdOverlay"), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);  // the battle waits behind the advert
    h.Advance(2.0);
    EXPECT_TRUE(h.Find("AdOverlay/CloseButton")->activeInHierarchy());
    EXPECT_TRUE(r.answers.empty());
    h.Advance(1.1);
    EXPECT_EQ(r.answers, std::vector<bool>{true});
    ASSERT_TRUE(h.Click("AdOverlay/CloseButton"));
    h.Frame();
    EXPECT_EQ(r.answers, std::vector<bool>{true});
    EXPECT_EQ(h.Find("AdOverlay"), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// A new load while an advert shows replaces the manager's advert object: the showing one must still
// answer its requester when it closes.
TEST_F(DesktopAds, ANewLoadWhileAnAdvertShowsKeepsTheShowingOneUntilItCloses) {
    engine::Settings::Set("ad-overlay", "1");
    engine::Settings::Set("ad-countdown-seconds", "1");
    GoogleMobileAdsManager* m = BootAndWaitForLoad();
    Requester r;
    m->RewardADRequest(Enum_AD_Type::bonus_coin, r.Callback());
    h.Frame();
    // Kept only to compare addresses, to be sure that the manager really holds another advert
    // before the countdown goes on.
    const IRewardedAd* showing = m->RewardedAd();
    m->CreateAndLoadRewardedAd();  // what a second IsReadyRewardAD would do
    ASSERT_NE(m->RewardedAd(), showing);
    h.Advance(1.1);
    ASSERT_TRUE(h.Click("AdOverlay/CloseButton"));
    h.Frame();
    EXPECT_EQ(r.answers, std::vector<bool>{true});
    EXPECT_EQ(h.Find("AdOverlay"), nullptr);
}

// Both ways out, the back key and then the button, must answer false. The countdown is left at its
// default, which has to be longer than the one second that passes here.
TEST_F(DesktopAds, ClosingTheOverlayBeforeTheEndEarnsNothing) {
    engine::Settings::Set("ad-overlay", "1");
    GoogleMobileAdsManager* m = BootAndWaitForLoad();
    for (bool byButton : {false, true}) {
        // Closing an advert starts the next load, so the second round has to wait for it before it
        // can ask again.
        ASSERT_TRUE(h.RunUntil([m] { return m->RewardedAd() && m->RewardedAd()->IsLoaded(); }, 3.0));
        Requester r;
        m->RewardADRequest(Enum_AD_Type::bonus_coin, r.Callback());
        h.Advance(1.0);
        if (byButton)
            ASSERT_TRUE(h.Click("AdOverlay/CloseButton"));
        else
            h.PressBack();
        h.Frame();
        EXPECT_EQ(r.answers, std::vector<bool>{false}) << (byButton ? "close button" : "back key");
        EXPECT_EQ(h.Find("AdOverlay"), nullptr);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

namespace {

class TapCounter final : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData&) override { ++taps; }
    int taps = 0;
};

}  // namespace

TEST_F(DesktopAds, TheGameBehindTheOverlayTakesNoTaps) {
    engine::Settings::Set("ad-overlay", "1");
    GoogleMobileAdsManager* m = BootAndWaitForLoad();
    engine::GameObject* widget = engine::GameObject::Create<engine::ui::RectTransform>("Behind", &h.Find("Canvas")->transform());
    // Stretched over its parent canvas, so the tap point lies on it and only the overlay can keep
    // the tap away.
    engine::ui::RectTransform::Of(*widget)->Stretch();
    widget->AddComponent<engine::ui::Image>();
    auto* counter = widget->AddComponent<TapCounter>();
    Requester r;
    m->RewardADRequest(Enum_AD_Type::bonus_coin, r.Callback());
    h.Tap(540, 960);
    EXPECT_EQ(counter->taps, 0);
    h.PressBack();
    h.Frame();
    // The same point again with the overlay gone. This tap must arrive, which shows that the zero
    // above came from the overlay and not from a tap that missed.
    h.Tap(540, 960);
    EXPECT_EQ(counter->taps, 1);
}
