#include "game/services/AdOverlay.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/ButtonSound.h"

#include <fmt/format.h>

#include <cmath>

namespace {

using engine::ui::TextAnchor;
using engine::ui::UiNode;

// The advert sits on its own canvas above the game, so its pops run on real time: game time is stopped.
constexpr float kFadeInSeconds = 0.18f;
constexpr float kPopSeconds = 0.3f;

const engine::Color kBackdrop{0.02f, 0.03f, 0.07f, 0.82f};
const engine::Color kRibbonText = engine::Color::FromHex("3A2600");

void PopIn(engine::Transform& target, float from) {
    target.SetLocalScale({from, from, 1.0f});
    engine::anim::DOScale(target, 1.0f, kPopSeconds).SetEase(engine::anim::Ease::OutBack).SetUpdate(true);
}

}  // namespace

engine::GameObject* AdOverlay::Show(float countdownSeconds, bool rewarded, std::function<void()> onRewardEarned,
                                    std::function<void()> onClosed) {
    // A canvas above every other: the game's widgets below take no taps while the advert shows.
    UiNode root = engine::ui::UiBuilder::Canvas("AdOverlay");
    engine::DontDestroyOnLoad(root.gameObject());
    root.Get<engine::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* overlay = root.Add<AdOverlay>();
    overlay->_countdown = std::max(0.0f, countdownSeconds);
    overlay->_rewarded = rewarded;
    overlay->_onRewardEarned = std::move(onRewardEarned);
    overlay->_onClosed = std::move(onClosed);
    overlay->Build();
    // The battle waits behind the advert, as the phone's game does while an advert is in front.
    overlay->_savedTimeScale = engine::Time::timeScale;
    engine::Time::timeScale = 0.0f;
    // The back key skips the advert, and only that: the game's panels behind it stay open.
    if (BackKey().hold) overlay->_backWasBlocked = BackKey().hold();
    return root.gameObject();
}

void AdOverlay::Build() {
    UiNode root = engine::ui::UiBuilder::Wrap(&gameObject());
    const engine::ui::UiStyle& s = root.style();

    // Fades in as a whole; the backdrop takes taps from the first frame, faded or not.
    root.Group(0.0f);
    auto* group = root.Get<engine::ui::CanvasGroup>();
    engine::anim::To(
        this, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, kFadeInSeconds)
        .SetEase(engine::anim::Ease::Linear)
        .SetUpdate(true);

    root.Child("Blocker").Stretch().Fill(kBackdrop);

    UiNode card = root.Child("Card").Size(860, 760).Pos(0, 40).Frame(s.goldPanelFrame);
    PopIn(card.rect(), 0.85f);
    card.Child("Ribbon").Top(-48).Size(600, 128).Frame("ui/ribbon")
        .Label(engine::text::TextKey(_rewarded ? "ad.rewarded_title" : "ad.title"), s.heading.With(44).With(kRibbonText))
        .NoHits();

    UiNode dial = card.Child("Dial").Top(140).Size(280, 280).Image("ui/button_round").NoHits();
    _seconds = dial.Child("Seconds").Stretch(0, 12, 0, 0).Text("", s.number.With(150)).text();
    _seconds->SetOutline(s.panel, 6.0f);
    _done = dial.Child("Done").Size(150, 150).Image("icons/check").NoHits().image();
    _done->gameObject().SetActive(false);

    _caption = card.Child("Caption").Top(446).Size(780, 64).Text("", s.body.With(42)).text();
    UiNode bar = card.Bar("Progress", 0.0f);
    bar.Top(530).Size(680, 56).NoHits();
    _bar = bar.rect().Find("Fill")->gameObject().GetComponent<engine::ui::Image>();
    _hint = card.Child("Hint").Bottom(44).Size(780, 56).Text("", s.caption).text();

    // The hit area is the full touch target from its first frame; only the face inside it pops.
    UiNode close = root.Child("CloseButton").Anchor({0, 1}).Size(kCloseSize, kCloseSize)
        .Pos(kCloseLeft, -kCloseTop).Fill(engine::Color::clear());
    auto* button = close.Add<engine::ui::Button>();
    auto* sound = close.Add<ButtonSound>();
    button->onClick.AddListener([this, sound] {
        sound->ClickButton();
        ClickClose();
    });
    UiNode face = close.Child("Face").Stretch().Image("ui/button_round").NoHits();
    button->SetTargetGraphic(face.image());
    face.Child("Icon").Size(64, 64).Image("icons/close").NoHits();

    Refresh();
}

float AdOverlay::RemainingSeconds() const { return std::max(0.0f, _countdown - _elapsed); }

void AdOverlay::Update() {
    if (_closed) return;
    if (!_countdownOver) {
        _elapsed += engine::Time::unscaledDeltaTime;
        if (_elapsed >= _countdown) CountdownOver();
        Refresh();
    }
    if (engine::Input::BackReleasedThisFrame()) Skip();
}

void AdOverlay::CountdownOver() {
    _countdownOver = true;
    _shownSeconds = -1;  // the texts change even when the last second shown was already 0
    // The close button was there all along; it pops once closing no longer costs anything.
    if (engine::Transform* button = transform().Find("CloseButton"))
        if (engine::Transform* face = button->Find("Face")) PopIn(*face, 0.2f);
    if (_seconds) _seconds->gameObject().SetActive(false);
    if (_done) {
        _done->gameObject().SetActive(true);
        PopIn(_done->transform(), 0.3f);
    }
    if (_rewarded && _onRewardEarned) _onRewardEarned();
}

void AdOverlay::Refresh() {
    if (_bar) _bar->SetFillAmount(Progress());
    const int seconds = static_cast<int>(std::ceil(RemainingSeconds()));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    const engine::ui::UiStyle& s = engine::ui::UiStyle::Default();
    if (_seconds) _seconds->SetText(std::to_string(seconds));
    if (_caption) {
        if (!_countdownOver)
            _caption->SetTextKey(_rewarded ? "ad.reward_in" : "ad.ends_in", {std::to_string(seconds)});
        else
            _caption->SetTextKey(_rewarded ? "ad.reward_earned" : "ad.over");
        _caption->SetColor(_countdownOver && _rewarded ? s.gain : s.text);
    }
    if (_hint) {
        if (_rewarded)
            _hint->SetTextKey(_countdownOver ? "ad.reward_kept" : "ad.close_early");
        else
            _hint->SetTextKey(_countdownOver ? "ad.close_to_go_on" : "");
    }
}

void AdOverlay::ClickClose() { Close(true); }

void AdOverlay::Skip() { Close(true); }

void AdOverlay::Close(bool destroyObject) {
    if (_closed) return;
    _closed = true;
    engine::Time::timeScale = _savedTimeScale;
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    if (destroyObject) engine::Destroy(&gameObject());
    if (onClosed) onClosed();
}

void AdOverlay::OnDestroy() {
    // Torn down with the app: the advert still ends, so its requester is answered.
    Close(false);
    // At the end of the frame, so the press that skipped the advert is not handled a second time.
    if (BackKey().release) BackKey().release(_backWasBlocked);
}
