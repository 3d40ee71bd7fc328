/*
 * Simulates an advert SDK with a queue of timed actions that runs only when Update is called.
 * Creating an advert queues nothing; LoadAd and Show do, and the queued actions move the advert's
 * state on and raise its events. When the overlay is used, it is handed the callbacks for the
 * reward and the closing instead. Adverts keep a plain reference to the SDK object, so it must
 * outlive any use of them.
 */
#include "game/services/DesktopMobileAds.h"

#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "game/services/AdOverlay.h"

#include <algorithm>

namespace {

// LoadAd accepts only New and Show needs Loaded, so an advert that is Failed or Done has to be
// replaced by a new object.
enum class AdState { New, Loading, Loaded, Failed, Showing, Done };

/// The state machine both advert kinds share: load once, show once.
template <class Base>
class DesktopAd : public Base, public std::enable_shared_from_this<DesktopAd<Base>> {
public:
    DesktopAd(DesktopMobileAds& sdk, bool rewarded) : _sdk(sdk), _rewarded(rewarded) {}

    void LoadAd(const AdRequest&) override {
        if (_state != AdState::New) return;  // one load per advert object, as the SDK's
        _state = AdState::Loading;
        // Held weakly so that a pending load does not keep a dropped advert alive; its load then
        // ends without an event.
        auto weak = this->weak_from_this();
        const bool fail = _sdk.settings().failLoad;
        _sdk.After(_sdk.settings().loadSeconds, [weak, fail] {
            auto self = weak.lock();
            if (!self) return;
            if (fail) {
                self->_state = AdState::Failed;
                self->OnAdFailedToLoad.Invoke("No fill");
            } else {
                // Set before the event, so a handler that checks IsLoaded or calls Show finds the
                // advert ready.
                self->_state = AdState::Loaded;
                self->OnAdLoaded.Invoke();
            }
        });
    }

    bool IsLoaded() const override { return _state == AdState::Loaded; }

    void Show() override {
        auto weak = this->weak_from_this();
        if (_state != AdState::Loaded || _sdk.settings().failShow) {
            const char* why = _state != AdState::Loaded ? "The advert is not ready" : "The advert could not be shown";
            // Queued rather than raised here, so the requester gets the failure after Show has
            // returned, the same way as a success.
            _sdk.After(0.0, [weak, why] {
                if (auto self = weak.lock()) self->FailedToShow(why);
            });
            return;
        }
        _state = AdState::Showing;
        // A showing advert lives until it closes, even when a new load replaces it in the requester's
        // hands: its requester is still waiting for the answer.
        auto self = this->shared_from_this();
        // Without the overlay, three actions are queued for the same time and their queue order
        // alone gives opened, earned, closed. The order matters: a listener may reset its result
        // on opening, set it on the reward and read it on closing.
        _sdk.After(0.0, [self] { self->Opened(); });
        if (_sdk.UsesOverlay()) {
            AdOverlay::Show(
                _sdk.settings().countdownSeconds, _rewarded, [self] { self->Earned(); },
                [self] { self->Closed(); });
        } else {
            _sdk.After(0.0, [self] { self->Earned(); });
            _sdk.After(0.0, [self] { self->Closed(); });
        }
    }

protected:
    virtual void FailedToShow(const std::string& why) = 0;
    virtual void Opened() = 0;
    virtual void Earned() = 0;
    virtual void Closed() = 0;

    DesktopMobileAds& _sdk;
    bool _rewarded;
    AdState _state = AdState::New;
};

class DesktopRewardedAd final : public DesktopAd<IRewardedAd> {
public:
    explicit DesktopRewardedAd(DesktopMobileAds& sdk) : DesktopAd(sdk, true) {}

private:
    void FailedToShow(const std::string& why) override { OnAdFailedToShow.Invoke(why); }
    void Opened() override { OnAdOpening.Invoke(); }
    void Earned() override { OnUserEarnedReward.Invoke(AdReward{_sdk.settings().rewardType, _sdk.settings().rewardAmount}); }
    void Closed() override {
        _state = AdState::Done;
        OnAdClosed.Invoke();
    }
};

class DesktopInterstitialAd final : public DesktopAd<IInterstitialAd> {
public:
    explicit DesktopInterstitialAd(DesktopMobileAds& sdk) : DesktopAd(sdk, false) {}
    void Destroy() override { _state = AdState::Done; }

private:
    // The SDK's interstitial has no failed-to-show event: a show that cannot happen closes at once.
    void FailedToShow(const std::string&) override { OnAdClosed.Invoke(); }
    void Opened() override { OnAdOpened.Invoke(); }
    // The shared Show reports a reward for both kinds of advert; an interstitial has none to give.
    void Earned() override {}
    void Closed() override {
        _state = AdState::Done;
        OnAdClosed.Invoke();
    }
};

}  // namespace

DesktopMobileAds::DesktopMobileAds(DesktopAdsSettings settings) : _settings(std::move(settings)) {}

void DesktopMobileAds::Initialize(std::function<void()> onComplete) {
    if (onComplete) After(_settings.initSeconds, std::move(onComplete));
}

std::shared_ptr<IRewardedAd> DesktopMobileAds::CreateRewardedAd(const std::string&) {
    return std::make_shared<DesktopRewardedAd>(*this);
}

std::shared_ptr<IInterstitialAd> DesktopMobileAds::CreateInterstitialAd(const std::string&) {
    return std::make_shared<DesktopInterstitialAd>(*this);
}

void DesktopMobileAds::After(double seconds, std::function<void()> fn) {
    _pending.push_back({engine::Time::unscaledTime + seconds, _nextOrder++, std::move(fn)});
}

void DesktopMobileAds::Update() {
    const double now = engine::Time::unscaledTime;
    // Take the due ones out first: what they schedule runs on a later frame.
    std::vector<Pending> due;
    // Partitions so that actions still waiting stay at the front and the due ones form the tail,
    // which is moved out and erased. An action due exactly now counts as due.
    auto split = std::stable_partition(_pending.begin(), _pending.end(), [now](const Pending& p) { return p.at > now; });
    std::move(split, _pending.end(), std::back_inserter(due));
    _pending.erase(split, _pending.end());
    // Orders by due time, then by call order: actions due at 2.0 (order 7), 1.5 (order 8) and 2.0
    // (order 6) run as 8, 6, 7.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    for (auto& p : due) p.fn();
}

bool DesktopMobileAds::UsesOverlay() const {
    // An explicit setting wins in both directions; without one, having no app counts as having no
    // window.
    if (_settings.overlay) return *_settings.overlay;
    const engine::App* app = engine::App::Current();
    return app != nullptr && !app->headless();
}
