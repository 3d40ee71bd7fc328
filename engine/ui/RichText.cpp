/*
 * Splits caption mark-up into runs of text that share one look, and decodes UTF-8. Parse walks the
 * text once with a stack of colours and a bold depth; a recognised tag first closes the gathered
 * text as a run under the old look, then changes the state. Strip joins the runs Parse returns, so
 * the two agree on what is a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine::ui {
namespace {

// An empty result is how Parse learns that a colour tag is malformed and must stay as text.
// Matching quotes are dropped first; a lone quote mark fails the size test and is kept. Names
// match in lower case only.
std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        return Color::FromHex(hex);
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", Color::white()},         {"black", Color::black()},
        {"red", {1, 0, 0, 1}},             {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},            {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNames)
        if (v == n.name) return n.color;
    return std::nullopt;
}

}  // namespace

// `i` must be below the size on entry. At least one byte is consumed, so a decoding loop moves on
// even over malformed input. A byte that breaks a sequence is left unread and starts the next
// call.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    int bold = 0;
    std::string current;
    // Has to run before the colour stack or bold depth changes, since it reads both. Neighbours
    // with the same look merge, so "a<b></b>b" gives a single run "ab".
    auto flush = [&] {
        if (current.empty()) return;
        TextRun run{std::move(current), colors.empty() ? std::nullopt : std::optional<Color>(colors.back()), bold > 0};
        if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.substr(0, 6) == "color=") {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    flush();
                    --bold;
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unhandled '<' is copied alone and scanning resumes at the next byte, so in "<<b>" the
        // first '<' is text and the tag still works.
        current.push_back(text[i++]);
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace engine::ui
