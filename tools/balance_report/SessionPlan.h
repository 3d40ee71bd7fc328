#pragma once

#include <string>
#include <vector>

/// How the balance report's player plays: sessions of play with time away between them, as a phone player
/// does. The last session is repeated, with the last time away, until the hours of play are used up.
struct SessionPlan {
    /// Minutes of play of each session, and minutes away after each.
    std::vector<double> playMinutes{12, 20, 30, 45, 60};
    std::vector<double> awayMinutes{45, 180, 90, 600, 240};

    /// Lists of minutes as "12,20,30"; empty text keeps the default. Throws std::invalid_argument.
    static SessionPlan Parse(const std::string& play, const std::string& away);
    /// Seconds of play of session i (0-based) and seconds away after it.
    double PlaySeconds(std::size_t i) const;
    double AwaySeconds(std::size_t i) const;
    std::string Describe() const;
};
