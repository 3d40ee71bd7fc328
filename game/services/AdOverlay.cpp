#include "game/services/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdOverlayView.h"

#include <algorithm>
#include <cmath>

namespace {

/// The close button's hit area: the overlay draws the button itself.
class AdOverlayCloseButton final : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData&) override {
        if (auto* overlay = gameObject().GetComponentInParent<AdOverlay>()) overlay->ClickClose();
    }
};

/// A rectangle of the overlay's canvas that takes the pointer and draws nothing.
engine::GameObject* HitArea(const char* name, engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>(name, &parent);
    object->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0});
    return object;
}

}  // namespace

engine::GameObject* AdOverlay::Show(float countdownSeconds, bool rewarded, std::function<void()> onRewardEarned,
                                    std::function<void()> onClosed) {
    // A canvas above every other: the game's widgets below take no taps while the advert shows.
    engine::GameObject* root = engine::GameObject::Create<engine::ui::RectTransform>("AdOverlay");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    engine::ui::RectTransform::Of(*HitArea("Blocker", root->transform()))->Stretch();
    engine::GameObject::Create("Countdown", &root->transform());
    engine::GameObject* close = HitArea("CloseButton", root->transform());
    auto* closeRect = engine::ui::RectTransform::Of(*close);
    closeRect->SetSizeDelta({kCloseSize, kCloseSize});
    // Canvas units have their origin in the middle and y up; the layout constants are screen pixels.
    closeRect->SetAnchoredPosition({kCloseLeft + kCloseSize / 2 - engine::ui::Canvas::kReferenceWidth / 2,
                                    engine::ui::Canvas::kReferenceHeight / 2 - (kCloseTop + kCloseSize / 2)});
    close->AddComponent<AdOverlayCloseButton>();
    close->SetActive(false);
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->_countdown = std::max(0.0f, countdownSeconds);
    overlay->_rewarded = rewarded;
    overlay->_onRewardEarned = std::move(onRewardEarned);
    overlay->_onClosed = std::move(onClosed);
    // The battle waits behind the advert, as the phone's game does while an advert is in front.
    overlay->_savedTimeScale = engine::Time::timeScale;
    engine::Time::timeScale = 0.0f;
    if (engine::App* app = engine::App::Current()) AdOverlayView::Attach(*app);
    return root;
}

float AdOverlay::RemainingSeconds() const { return std::max(0.0f, _countdown - _elapsed); }

void AdOverlay::Update() {
    if (_closed) return;
    if (!_countdownOver) {
        _elapsed += engine::Time::unscaledDeltaTime;
        if (_elapsed >= _countdown) {
            _countdownOver = true;
            if (engine::Transform* button = transform().Find("CloseButton")) button->gameObject().SetActive(true);
            if (_rewarded && _onRewardEarned) _onRewardEarned();
        }
    }
    if (engine::Input::BackReleasedThisFrame()) Skip();
}

void AdOverlay::ClickClose() {
    if (_countdownOver) Close(true);
}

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
}
