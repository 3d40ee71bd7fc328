/*
 * Gives popups a framed card with a ribbon title and close button, plus the fade and scale
 * animations that bring them in and out. Creation leaves the popup hidden, and the popup manager
 * later starts the in-animation or one of the two ways out. Fades act on a canvas group over the
 * whole popup, while scaling acts on the card alone.
 */
#include "game/framework/ui/PopupWindow.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/UICloseButton.h"
#include "game/framework/ui/UIPunch.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

namespace TrellFramework::Popup {

namespace {

// The tween keeps a bare pointer to the group, so the group must outlive it or the tween must be
// killed first.
engine::anim::Tween FadeGroup(engine::ui::CanvasGroup& group, float to, float seconds) {
    engine::ui::CanvasGroup* g = &group;
    return engine::anim::To(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, seconds);
}

}  // namespace

engine::ui::UiNode PopupWindow::Build(engine::ui::UiNode root, const std::string& title, float width, float height) {
    const engine::ui::UiStyle& s = root.style();
    root.Stretch();
    auto* window = root.Add<PopupWindow>();
    engine::ui::UiNode card = root.Child("Card").Size(width, height).Frame(s.goldPanelFrame);
    card.Add<engine::ui::CachedGroup>();  // a popup left open is drawn from textures
    window->_card = &card.rect();
    card.Child("Ribbon").Top(-48).Size(600, 128).Frame("ui/ribbon")
        .Label(engine::text::TextKey(title), s.heading.With(48).With(engine::Color::FromHex("3A2600")))
        .NoHits();
    UICloseButton::Build(card, [window] {
        AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
        window->Close();
    });
    return card;
}

void PopupWindow::Awake() {
    PopupBase::Awake();
    // Adds a group only when the object has none, so one already placed there is reused.
    if (!Group()) _group = gameObject().AddComponent<engine::ui::CanvasGroup>();
}

engine::ui::CanvasGroup* PopupWindow::Group() {
    if (!_group) _group = gameObject().GetComponent<engine::ui::CanvasGroup>();
    return _group.get();
}

void PopupWindow::Close() {
    // Read before the base Close, which may change the active popup. A popup waiting on the stack
    // gets false here and keeps its handler for a later Close.
    const bool accepted = PopupManager::Instance().GetActivePopup() == this;
    PopupBase::Close();
    if (accepted && onClose) {
        auto closed = std::move(onClose);
        // Emptied before the call, so a Close from inside the handler cannot run it twice.
        onClose = nullptr;
        closed();
    }
}

void PopupWindow::PopupCreated() {
    SetFrameCreated(engine::Time::frameCount);
    PopupBase::PopupCreated();
    HideSelf();  // the manager brings it in, now or once the popup on screen has gone
}

void PopupWindow::PlayPopupInAnimation() {
    ShowSelf();
    _shown = true;
    // A popup without a card from Build scales its own transform instead.
    engine::Transform& card = _card ? *_card : transform();
    if (engine::ui::CanvasGroup* group = Group()) {
        // Stops a fade still running, which would otherwise compete with the new one over alpha.
        engine::anim::DOKill(*group);
        group->SetAlpha(0.0f);
        FadeGroup(*group, 1.0f, kFadeInSeconds);
    }
    UIPunch::Play(card, true);
}

engine::anim::Sequence PopupWindow::PlayPopupOutAnimation() {
    _shown = false;
    engine::Transform& card = _card ? *_card : transform();
    engine::anim::DOKill(card);
    engine::anim::Sequence out = engine::anim::Sequence::Create();
    out.SetTarget(*this);
    out.Append(engine::anim::DOScale(card, kOutScale, kFadeOutSeconds));
    if (engine::ui::CanvasGroup* group = Group()) {
        engine::anim::DOKill(*group);
        // Joined to the scale, so both run together for kFadeOutSeconds and the hide below follows
        // them.
        out.Join(FadeGroup(*group, 0.0f, kFadeOutSeconds));
    }
    out.AppendCallback([this] { HideSelf(); });
    return out;
}

void PopupWindow::PlayPopupOutFast() {
    _shown = false;
    HideSelf();
}

}  // namespace TrellFramework::Popup
