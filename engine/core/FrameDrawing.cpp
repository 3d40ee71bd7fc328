/*
 * Keeps the list of catch-ups and runs them before a drawing. Ids tie an entry to its later
 * removal, and the running flag lets catch-ups add or remove entries, their own included, while
 * the list is being walked.
 */
#include "engine/core/FrameDrawing.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct CatchUp {
    FrameDrawing::CatchUpId id;
    std::function<void()> fn;
};

struct CatchUps {
    std::vector<CatchUp> list;
    FrameDrawing::CatchUpId nextId = 1;
    bool running = false;  // removals while running only blank their entry
};

// Never destroyed: components still alive at exit may let go of theirs after static destruction.
CatchUps& State() {
    static CatchUps* state = new CatchUps;
    return *state;
}

}  // namespace

FrameDrawing::CatchUpId FrameDrawing::AddCatchUp(std::function<void()> catchUp) {
    CatchUps& s = State();
    s.list.push_back({s.nextId, std::move(catchUp)});
    return s.nextId++;
}

void FrameDrawing::RemoveCatchUp(CatchUpId id) {
    CatchUps& s = State();
    const auto it = std::find_if(s.list.begin(), s.list.end(), [id](const CatchUp& c) { return c.id == id; });
    if (it == s.list.end()) return;
    if (s.running)
        it->id = 0;
    else
        s.list.erase(it);
}

void FrameDrawing::BeforeDraw() {
    CatchUps& s = State();
    // With drawing on, the catch-ups run once more after an undrawn stretch and then rest until
    // frames go undrawn again. A BeforeDraw made from inside a catch-up returns here.
    if ((_drawn && !_behind) || s.running) return;
    _behind = !_drawn;
    s.running = true;
    // The size is read again on each pass, so a catch-up added during the run also runs before
    // this drawing.
    for (std::size_t i = 0; i < s.list.size(); ++i) {
        if (s.list[i].id == 0) continue;
        std::function<void()> fn = s.list[i].fn;  // the list may grow while it runs
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception while bringing a frame up to date: {}", e.what()));
        }
    }
    s.running = false;
    // Entries blanked during the run are erased only now, when no index into the list is in use.
    std::erase_if(s.list, [](const CatchUp& c) { return c.id == 0; });
}

// The id counter keeps counting, so an id handed out before the reset can't match a newer entry.
void FrameDrawing::Reset() {
    _drawn = true;
    _behind = false;
    State().list.clear();
}

}  // namespace engine
