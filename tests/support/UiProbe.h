/*
 * Gives a test a readable trace of pointer input. Each handler turns its event into a string
 * through Name and appends it with Add, so probes given the same log interleave their entries in
 * the order of delivery.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

/// Records every pointer event it receives as "object:Event" into a shared log.
class UiProbe final : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler,
                      public engine::ui::IDropHandler {
public:
    // The log must not be null, since the handlers dereference it unchecked.
    explicit UiProbe(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}
    void OnPointerDown(engine::ui::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(engine::ui::PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(engine::ui::PointerEventData&) override {
        // Only the newest entry is compared, so another probe's entry in between starts a new run.
        if (_log->empty() || _log->back() != Name("Drag")) Add("Drag");  // one entry per run of drags
    }
    void OnEndDrag(engine::ui::PointerEventData&) override { Add("EndDrag"); }
    void OnDrop(engine::ui::PointerEventData& data) override {
        // The receiver stands before the colon and the dragged object in the brackets, as in
        // "Slot:Drop(Item)"; without a dragged object it reads "Drop(none)".
        Add("Drop(" + (data.pointerDrag ? data.pointerDrag->name() : std::string("none")) + ")");
    }

private:
    std::string Name(const std::string& what) const { return gameObject().name() + ":" + what; }
    void Add(const std::string& what) { _log->push_back(Name(what)); }
    std::shared_ptr<std::vector<std::string>> _log;
};

}  // namespace test
