#pragma once

#include "engine/anim/Sequence.h"
#include "game/framework/ui/UIObject.h"

#include <cstdint>

namespace TrellFramework::Popup {

/// The base of every popup the popup manager shows. Created, it registers its own Close with the back
/// button; Close takes that off again and asks the manager to close it.
class PopupBase : public UIObject {
public:
    /// The frame number the popup was created in; 0 unless the concrete popup sets it.
    std::int64_t FrameCreated() const { return _frameCreated; }

    /// After the out-animation, just before the manager destroys the popup.
    virtual void OnPopupClosed() {}
    virtual void Close();
    virtual void PlayPopupInAnimation() = 0;
    /// The out-animation; the manager attaches what comes next to its completion.
    virtual engine::anim::Sequence PlayPopupOutAnimation() = 0;
    /// Registers this popup's Close with the back button (also while it only waits on the stack).
    virtual void PopupCreated();
    virtual void HideSelf();
    virtual void ShowSelf();
    /// Hides at once, without a sequence (covered in the frame it was created in).
    virtual void PlayPopupOutFast() = 0;
    /// True: the back button skips this popup (the exit and error popups excepted).
    virtual bool IgnoreBackButton() const { return false; }

protected:
    void SetFrameCreated(std::int64_t frame) { _frameCreated = frame; }

private:
    std::int64_t _frameCreated = 0;
};

}  // namespace TrellFramework::Popup
