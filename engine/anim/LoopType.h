#pragma once

namespace engine::anim {

/// How a looping tween starts its next loop: from the start again, backwards, or onward from its end.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine::anim
