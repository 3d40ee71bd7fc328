/*
 * Produces no sound but keeps time: Play records when a sound would end on the supplied clock, and
 * IsPlaying compares those ends with the current time. No timer runs, so finished instances stay
 * listed until the next Play of the same id prunes them or a stop removes them.
 */
#include "engine/audio/NullBackend.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace engine::audio {

NullBackend::NullBackend(std::function<double()> now) : _now(std::move(now)) {
    if (!_now) _now = [] { return Time::realtimeSinceStartup; };
}

void NullBackend::AddClip(std::shared_ptr<const AudioClip> clip) {
    std::string id = clip->id;
    _clips[id] = std::move(clip);
}

void NullBackend::SetCategoryVolume(std::string_view category, float volume) { _volumes[std::string(category)] = volume; }

float NullBackend::CategoryVolume(std::string_view category) const {
    auto it = _volumes.find(category);
    return it == _volumes.end() ? 1.0f : it->second;
}

bool NullBackend::Play(const std::string& id) {
    auto it = _clips.find(id);
    if (it == _clips.end()) return false;
    const AudioClip& clip = *it->second;
    double now = _now();
    auto& list = _playing[id];
    std::erase_if(list, [now](const Instance& i) { return i.end <= now; });
    // Instances are appended in start order, so the front is the oldest. With maxInstances 2 and
    // two still running, a third Play drops the first.
    if (static_cast<int>(list.size()) >= clip.maxInstances) list.erase(list.begin());
    list.push_back({now, clip.loop ? std::numeric_limits<double>::infinity() : now + clip.Duration()});
    return true;
}

bool NullBackend::IsPlaying(const std::string& id) const {
    auto it = _playing.find(id);
    if (it == _playing.end()) return false;
    double now = _now();
    return std::any_of(it->second.begin(), it->second.end(), [now](const Instance& i) { return i.end > now; });
}

void NullBackend::Stop(const std::string& id) { _playing.erase(id); }

void NullBackend::StopAll() { _playing.clear(); }

}  // namespace engine::audio
