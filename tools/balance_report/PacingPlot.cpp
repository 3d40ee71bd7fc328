/*
 * Draws the samples as a column of line charts and saves them as a PNG, using SDL's software
 * renderer on a surface in memory, so no window is needed. WritePacingPlot rejects empty input and
 * keeps SDL_ttf running for as long as Draw's canvas lives. Draw describes each panel as data,
 * with a function per line that picks its value from a sample; all panels share the time axis, but
 * each has its own value scale. Canvas owns the SDL handles and does the drawing.
 */
#include "tools/balance_report/PacingPlot.h"

#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr int Width = 1400;
constexpr int PanelHeight = 260;
constexpr int Top = 70;
constexpr int Left = 110;
constexpr int Right = 40;
constexpr int Gap = 40;

struct Series {
    const char* name;
    SDL_Color color;
    std::function<double(const PacingSample&)> value;
};

// Owns its surface, renderer and fonts. Pass it by reference, because a copy's destructor would
// free the same handles again.
class Canvas {
public:
    Canvas(int w, int h) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
        const std::string font = engine::ui::FontLibrary::FontFile(engine::ui::FontWeight::Regular);
        // The fonts are optional: without one, Label draws nothing and the charts are still saved.
        // Only a missing renderer makes ok() false.
        if (!font.empty()) {
            _font = TTF_OpenFont(font.c_str(), 20);
            _big = TTF_OpenFont(font.c_str(), 28);
        }
    }
    ~Canvas() {
        if (_font) TTF_CloseFont(_font);
        if (_big) TTF_CloseFont(_big);
        // The renderer goes before the surface, since it draws into it.
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* r() const { return _renderer; }

    void Color(SDL_Color c) { SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a); }
    void Rect(int x, int y, int w, int h, SDL_Color c) {
        Color(c);
        SDL_Rect rect{x, y, w, h};
        SDL_RenderFillRect(_renderer, &rect);
    }
    void Line(double x0, double y0, double x1, double y1, SDL_Color c, int thickness = 1) {
        Color(c);
        // Thickness comes from copies shifted up and down: 3 gives offsets -1, 0 and 1, while 1
        // gives just 0.
        for (int d = -(thickness / 2); d <= thickness / 2; ++d)
            SDL_RenderDrawLineF(_renderer, static_cast<float>(x0), static_cast<float>(y0 + d), static_cast<float>(x1),
                                static_cast<float>(y1 + d));
    }
    /// align: 0 left, 1 centre, 2 right of x.
    void Label(const std::string& text, int x, int y, SDL_Color c, int align = 0, bool big = false) {
        TTF_Font* f = big ? _big : _font;
        if (!f || text.empty()) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, s);
        // `y` is the middle of the text's height. A text 60 pixels wide, aligned right at x = 100,
        // starts at 40.
        SDL_Rect dst{x - (align == 1 ? s->w / 2 : align == 2 ? s->w : 0), y - s->h / 2, s->w, s->h};
        SDL_RenderCopy(_renderer, t, nullptr, &dst);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
    }
    bool Save(const std::filesystem::path& file) {
        // Flushes the drawing commands SDL may still have queued, so the surface is complete
        // before it is saved.
        SDL_RenderPresent(_renderer);
        return IMG_SavePNG(_surface, file.string().c_str()) == 0;
    }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    TTF_Font* _font = nullptr;
    TTF_Font* _big = nullptr;
};

/// A round step for about `count` grid lines over [0, max].
double NiceStep(double max, int count) {
    // Also keeps zero and negative values away from the logarithm below.
    if (max <= 0) return 1;
    const double raw = max / count;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    // Picks the first round multiple that is large enough: a max of 1200 with count 5 gives raw
    // 240 and mag 100, so the step is 250.
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    return 10 * mag;
}

std::string Thousands(long long v) {
    // The sign is set aside so that the grouping sees digits only: -123456 becomes "-123,456".
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1234567 that is before
        // the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

}  // namespace

namespace {

bool Draw(const std::vector<PacingSample>& samples, const std::filesystem::path& file, const std::string& title,
          const std::vector<double>& sessionStarts) {

    const std::vector<std::pair<std::string, std::vector<Series>>> panels{
        {"Stage", {{"stage", {61, 139, 255, 255}, [](const PacingSample& s) { return s.stage; }},
                   {"best stage", {255, 194, 0, 255}, [](const PacingSample& s) { return s.maxStage; }}}},
        {"Player level", {{"level", {74, 243, 27, 255}, [](const PacingSample& s) { return s.level; }}}},
        {"Coins in hand", {{"coins", {255, 194, 0, 255}, [](const PacingSample& s) { return s.coins; }}}},
        {"Deaths (total)", {{"deaths", {255, 77, 77, 255}, [](const PacingSample& s) { return s.deaths; }}}},
        {"Coins earned by source (totals)",
         {{"monsters", {255, 194, 0, 255}, [](const PacingSample& s) { return s.coinByKill; }},
          {"dungeons", {162, 77, 255, 255}, [](const PacingSample& s) { return s.coinByDungeon; }},
          {"coin bonus", {74, 243, 27, 255}, [](const PacingSample& s) { return s.coinByCoinBonus; }},
          {"offline", {61, 139, 255, 255}, [](const PacingSample& s) { return s.coinByOfflineReward; }},
          {"battle pass", {255, 77, 77, 255}, [](const PacingSample& s) { return s.coinByBattlePass; }},
          {"other", {160, 164, 173, 255}, [](const PacingSample& s) { return s.coinByOther; }}}},
        {"Hero attack and recovery",
         {{"attack power", {255, 77, 77, 255}, [](const PacingSample& s) { return s.totalPower; }},
          {"recovery / s", {74, 243, 27, 255}, [](const PacingSample& s) { return s.totalRecovery; }},
          {"rebirth level x10", {255, 194, 0, 255}, [](const PacingSample& s) { return s.rebirthLv * 10.0; }}}},
        {"Hero max HP", {{"max HP", {61, 139, 255, 255}, [](const PacingSample& s) { return s.totalHp; }}}},
    };
    // Seven panels of 260 plus a gap of 40 make 2100, so the image is 70 + 2100 + 40 = 2210 pixels
    // high. A new entry in `panels` makes it taller by itself.
    const int height = Top + static_cast<int>(panels.size()) * (PanelHeight + Gap) + 40;
    Canvas c(Width, height);
    if (!c.ok()) return false;
    const SDL_Color bg{21, 26, 43, 255}, frame{35, 43, 69, 255}, grid{48, 58, 92, 255}, text{230, 232, 240, 255},
        muted{160, 164, 173, 255};
    c.Rect(0, 0, Width, height, bg);
    c.Label(title, Width / 2, 32, text, 1, true);

    // Takes the last sample as the end of the axis, so the samples must be in time order and not
    // empty. The minimum of one second keeps X from dividing by zero.
    const double tMax = std::max(samples.back().seconds, 1.0);
    const double hours = tMax / 3600.0;
    // The step is in hours: a run of 30 hours gives raw 3, hence a line every 5 hours.
    const double xStepH = NiceStep(hours, 10);
    const int plotW = Width - Left - Right;
    // Maps time 0 to x = 110 and tMax to 1360, the two edges of the plot.
    auto X = [&](double seconds) { return Left + seconds / tMax * plotW; };

    for (std::size_t p = 0; p < panels.size(); ++p) {
        const int y0 = Top + static_cast<int>(p) * (PanelHeight + Gap);
        const auto& [name, series] = panels[p];
        // Starting at 1 gives a panel whose values are all zero a usable scale.
        double vMax = 1;
        for (const auto& s : samples)
            for (const auto& line : series) vMax = std::max(vMax, line.value(s));
        const double yStep = NiceStep(vMax, 5);
        // Rounds the scale up to whole steps so that the top grid line meets the frame's edge: a
        // maximum of 87 has step 20 and becomes 100.
        vMax = std::ceil(vMax / yStep) * yStep;
        // Screen y grows downwards, so larger values are subtracted from the panel's bottom edge.
        auto Y = [&](double v) { return y0 + PanelHeight - v / vMax * PanelHeight; };

        c.Rect(Left, y0, plotW, PanelHeight, frame);
        // The small margin keeps the last grid line when repeated addition lands slightly above
        // vMax.
        for (double v = 0; v <= vMax + 1e-9; v += yStep) {
            c.Line(Left, Y(v), Left + plotW, Y(v), grid);
            c.Label(Thousands(static_cast<long long>(std::llround(v))), Left - 10, static_cast<int>(Y(v)), muted, 2);
        }
        for (double h = 0; h <= hours + 1e-9; h += xStepH) {
            c.Line(X(h * 3600), y0, X(h * 3600), y0 + PanelHeight, grid);
            // Only the bottom panel carries the hour labels, as the time axis is the same for all.
            if (p + 1 == panels.size())
                c.Label(fmt::format("{:g} h", h), static_cast<int>(X(h * 3600)), y0 + PanelHeight + 18, muted, 1);
        }
        // Stage 10 and 30 marks on the stage chart: the pacing's milestones.
        if (p == 0)
            for (int mark : {10, 30})
                if (mark <= vMax) {
                    // Drawn only when the scale reaches the mark, as the line would otherwise lie
                    // above the panel.
                    c.Line(Left, Y(mark), Left + plotW, Y(mark), {255, 77, 77, 140});
                    c.Label(fmt::format("stage {}", mark), Left + plotW - 8, static_cast<int>(Y(mark)) - 12, {255, 140, 140, 255}, 2);
                }
        for (double start : sessionStarts)
            c.Line(X(start), y0, X(start), y0 + PanelHeight, {120, 200, 255, 120});
        c.Label(name, Left + 8, y0 + 16, text);
        int legendX = Left + 330;
        for (const auto& line : series) {
            // Starts at 1 because each segment joins a sample to the one before it, so a single
            // sample draws no line.
            for (std::size_t i = 1; i < samples.size(); ++i)
                c.Line(X(samples[i - 1].seconds), Y(line.value(samples[i - 1])), X(samples[i].seconds),
                       Y(line.value(samples[i])), line.color, 3);
            // A panel with one line needs no legend beyond its title. Entries are 160 pixels
            // apart, so six of them start at x = 440 to 1240, inside the plot.
            if (series.size() > 1) {
                c.Rect(legendX, y0 + 10, 26, 10, line.color);
                c.Label(line.name, legendX + 34, y0 + 16, text);
                legendX += 160;
            }
        }
    }
    return c.Save(file);
}

}  // namespace

bool WritePacingPlot(const std::vector<PacingSample>& samples, const std::filesystem::path& file, const std::string& title,
                     const std::vector<double>& sessionStarts) {
    // Draw reads the last sample without checking, so an empty list has to stop here.
    if (samples.empty()) return false;
    // SDL_ttf is shut down at the end only if it was started here, so a caller already using it
    // keeps its fonts.
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0) return false;
    const bool saved = Draw(samples, file, title, sessionStarts);  // the fonts close before TTF goes down
    if (!ttfWasUp) TTF_Quit();
    return saved;
}
