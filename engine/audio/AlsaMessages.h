#pragma once

namespace engine::audio {

/// ALSA, which SDL asks first for a sound device, prints its own lines to the terminal when there is no card
/// ("ALSA lib … Unknown PCM default"). What SDL makes of it is logged; ALSA's lines only confuse a player.
class AlsaMessages final {
public:
    /// Hands ALSA a handler that drops its messages, when the library is there (once; later calls do nothing).
    static void Silence();
};

}  // namespace engine::audio
