#pragma once

// What the windowed end-to-end test needs around the real executable: a virtual X server of its own, the game
// as a child process, and real pointer and key events through XTest.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

/// An Xvfb server on a free display, stopped with the object.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// Starts one; "" on success, else why no X server could be started.
    std::string Start(int width, int height);
    /// ":N"
    const std::string& display() const { return _display; }

private:
    int _pid = -1;
    std::string _display;
};

/// A child process with its own environment.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// `env` entries ("NAME=value") replace the same names in the test's environment; `unset` names are left out.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::vector<std::string>& unset = {});
    bool Running();
    /// Waits for the exit; the exit code, or nothing when it did not end in time (or died by a signal).
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    void Kill();

private:
    int _pid = -1;
    std::optional<int> _status;
};

/// One top-level window of a display, driven as a player would: pointer presses, keys, the close button.
class XWindowDriver {
public:
    XWindowDriver() = default;
    ~XWindowDriver();
    XWindowDriver(const XWindowDriver&) = delete;
    XWindowDriver& operator=(const XWindowDriver&) = delete;

    bool Connect(const std::string& display);
    /// Waits for a viewable top-level window with this title.
    bool FindWindow(const std::string& title, std::chrono::milliseconds timeout);
    /// The window's size in pixels.
    int width() const;
    int height() const;

    /// A press and release of the left button at window pixel (x, y), through XTest.
    void Click(int x, int y);
    /// A press and release of a key, by its X keysym name ("Escape").
    void PressKey(const std::string& keysymName);
    /// What a window manager's close button sends: WM_DELETE_WINDOW.
    void Close();

    /// The window's pixels as rows of 0xRRGGBB.
    struct Image {
        int width = 0, height = 0;
        std::vector<unsigned> pixels;
        /// Mean absolute difference per channel (0-255) with `other` over a rectangle of window pixels.
        double MeanDifference(const Image& other, int left, int top, int right, int bottom) const;
        /// How many distinct colours, a rough test that something is drawn.
        std::size_t DistinctColours() const;
        bool SavePng(const std::filesystem::path& file) const;
    };
    std::optional<Image> Capture();

private:
    void* _display = nullptr;  // Display*
    unsigned long _window = 0;
};

}  // namespace e2e
