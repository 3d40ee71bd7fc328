#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class App;

/// The page around the game in the browser build: the browser paces the frames, the page's visibility is
/// the app's focus, the saved files live in the browser's storage, and the page can ask what a widget
/// shows. Only the browser build defines it.
class BrowserPage final {
public:
    /// Hands the app to the browser's frame loop and returns at once: the app outlives `main`. `afterEnd`
    /// runs once the game quits.
    static void RunFrames(std::unique_ptr<App> app, std::function<void()> afterEnd);
    /// Copies the saved files into the browser's storage soon (after every save, and when the page hides).
    static void PersistFiles();
    /// The page's size in CSS pixels.
    static void ViewSize(int& width, int& height);
    /// The browser's language tag ("ko-KR"); empty when it tells none.
    static std::string Language();
};

}  // namespace engine
