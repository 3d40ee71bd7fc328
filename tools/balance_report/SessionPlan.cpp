/*
 * Turns two comma-separated lists of minutes into the play and away times of numbered sessions.
 * Parse replaces a default list only when its text is not empty, and Minutes rejects bad entries
 * with an exception. The two lists may differ in length, as each lookup repeats its own last
 * entry.
 */
#include "tools/balance_report/SessionPlan.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

namespace {
std::vector<double> Minutes(const std::string& text, const char* what) {
    std::vector<double> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::size_t used = 0;
        double value = 0;
        try {
            value = std::stod(item, &used);
        } catch (const std::exception&) {
            // Covers text that is no number and one too large for a double; both end in the error
            // below.
            used = 0;
        }
        // stod stops at the first character it can't use, so "12min" is caught by its length. The
        // negated comparison turns away NaN as well as negatives.
        if (used == 0 || used != item.size() || !(value >= 0))
            throw std::invalid_argument(fmt::format("{}: '{}' is not a number of minutes", what, item));
        out.push_back(value);
    }
    // The lookups index size() - 1, which would wrap round on an empty list.
    if (out.empty()) throw std::invalid_argument(fmt::format("{}: no minutes given", what));
    return out;
}
}  // namespace

SessionPlan SessionPlan::Parse(const std::string& play, const std::string& away) {
    SessionPlan plan;
    if (!play.empty()) plan.playMinutes = Minutes(play, "--sessions");
    if (!away.empty()) plan.awayMinutes = Minutes(away, "--away");
    for (double m : plan.playMinutes)
        if (m <= 0) throw std::invalid_argument("--sessions: a session must last some minutes");
    return plan;
}

double SessionPlan::PlaySeconds(std::size_t i) const {
    // With the five default sessions, i = 7 reads entry 4: 60 min, so 3600 s.
    return 60.0 * playMinutes[std::min(i, playMinutes.size() - 1)];
}

double SessionPlan::AwaySeconds(std::size_t i) const {
    return 60.0 * awayMinutes[std::min(i, awayMinutes.size() - 1)];
}

std::string SessionPlan::Describe() const {
    std::string out;
    for (std::size_t i = 0; i < playMinutes.size(); ++i)
        out += fmt::format("{}{:g} min play, {:g} min away", i ? "; " : "", playMinutes[i], AwaySeconds(i) / 60);
    return out + " (the last repeats)";
}
