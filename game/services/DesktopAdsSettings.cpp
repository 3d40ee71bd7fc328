/*
 * Builds the advert settings in layers: the struct's defaults, then the JSON file, then the
 * command-line settings, so the later source wins. The number and flag readers write to their
 * output just when a value passes its check, which is why a missing or rejected entry keeps what
 * the earlier layer set.
 */
#include "game/services/DesktopAdsSettings.h"
#include "engine/io/JsonText.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace {

using nlohmann::json;

void ReadNumber(const json& j, const char* key, double& out, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The type test comes first because get<double>() throws on a string or an object.
    if (!it->is_number() || it->get<double>() < 0.0) {
        engine::Log::Error(fmt::format("{}: member \"{}\" is not a number of zero or more; ignored", file, key));
        return;
    }
    out = it->get<double>();
}

void ReadBool(const json& j, const char* key, bool& out, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) {
        engine::Log::Error(fmt::format("{}: member \"{}\" is not true or false; ignored", file, key));
        return;
    }
    out = it->get<bool>();
}

void OverrideNumber(const char* key, double& out) {
    auto value = engine::Settings::Get(key);
    if (!value) return;
    const std::optional<double> parsed = engine::NumberText::ParseDouble(*value);
    // Zero passes; "-2" or unparsable text is logged and the current value stays.
    if (parsed && *parsed >= 0.0)
        out = *parsed;
    else
        engine::Log::Error(fmt::format("--{} wants a number of zero or more; ignored", key));
}

}  // namespace

DesktopAdsSettings DesktopAdsSettings::Load() {
    DesktopAdsSettings s;
    const auto path = engine::Paths::AssetPath() / kFileName;
    if (auto text = engine::io::ReadFile(path)) {
        // Text that fails to parse becomes a JSON null, so it takes the same error branch as an
        // array would. An unreadable file skips the whole block without a log line.
        const json j = engine::io::ParseJson(*text).value_or(json());
        const std::string file = path.filename().string();
        if (!j.is_object()) {
            engine::Log::Error(fmt::format("{} is not a JSON object; the adverts use their defaults", file));
        } else {
            ReadNumber(j, "initSeconds", s.initSeconds, file);
            ReadNumber(j, "loadSeconds", s.loadSeconds, file);
            ReadBool(j, "failLoad", s.failLoad, file);
            ReadBool(j, "failShow", s.failShow, file);
            // The field is a float but the reader fills a double, so the value goes through a
            // local. It starts from the current setting, so an absent member writes the same
            // number back.
            double countdown = s.countdownSeconds;
            ReadNumber(j, "countdownSeconds", countdown, file);
            s.countdownSeconds = static_cast<float>(countdown);
            if (auto it = j.find("rewardType"); it != j.end() && it->is_string()) s.rewardType = it->get<std::string>();
            ReadNumber(j, "rewardAmount", s.rewardAmount, file);
        }
    }
    OverrideNumber("ad-load-seconds", s.loadSeconds);
    double countdown = s.countdownSeconds;
    OverrideNumber("ad-countdown-seconds", countdown);
    s.countdownSeconds = static_cast<float>(countdown);
    // Has is asked first so that an absent option does not overwrite the file's value.
    if (engine::Settings::Has("ad-fail-load")) s.failLoad = engine::Settings::GetBool("ad-fail-load");
    if (engine::Settings::Has("ad-fail-show")) s.failShow = engine::Settings::GetBool("ad-fail-show");
    // Without the option, overlay stays unset, which is distinct from false.
    if (engine::Settings::Has("ad-overlay")) s.overlay = engine::Settings::GetBool("ad-overlay");
    return s;
}
