#include "game/services/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "game/services/AdOverlayView.h"

#include <algorithm>
#include <cmath>

engine::GameObject* AdOverlay::Show(float countdownSeconds, bool rewarded, std::function<void()> onRewardEarned,
                                    std::function<void()> onClosed) {
    engine::GameObject* root = engine::GameObject::Create("AdOverlay");
    engine::DontDestroyOnLoad(root);
    engine::GameObject::Create("Countdown", &root->transform());
    engine::GameObject::Create("CloseButton", &root->transform())->SetActive(false);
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
    if (engine::Input::BackReleasedThisFrame()) {
        Skip();
        return;
    }
    for (const engine::PointerEvent& e : engine::Input::PointerEvents())
        if (e.phase == engine::PointerPhase::Up && HitClose(e.position.x, e.position.y)) {
            ClickClose();
            return;
        }
}

bool AdOverlay::HitClose(float x, float y) const {
    return x >= kCloseLeft && x < kCloseLeft + kCloseSize && y >= kCloseTop && y < kCloseTop + kCloseSize;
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
