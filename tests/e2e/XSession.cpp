/*
 * Runs a private X server and a program under it, then plays that program from outside through
 * Xlib, as a user at a screen would. Both processes go through the same spawn and stop helpers,
 * and their owners' destructors end them. The window driver shares only the display string with
 * them: connect first, then find the window, and only then click, press keys, capture or close,
 * since these use the stored display and window unchecked. Captured images are plain pixel arrays
 * that can be compared and saved without the X connection.
 */
#include "tests/e2e/XSession.h"

#if BRANNOCH_HAVE_XTEST

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

extern char** environ;

namespace e2e {

namespace {
Display* Dpy(void* d) { return static_cast<Display*>(d); }

// Splits PATH at its colons and tests each directory in turn: "/a:/b" checks /a/program, then
// /b/program, and the piece after the last colon ends the search. Empty entries are skipped.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string all = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find(':', start);
        const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Returns the child's pid, or -1 when the spawn fails. The argument and environment arrays borrow
// the strings' own storage and must each end with a null pointer.
int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& envList,
          const posix_spawn_file_actions_t* actions) {
    std::vector<char*> args, env;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : envList) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), env.data()) != 0) return -1;
    return pid;
}

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// Asks politely first: 100 polls 20 ms apart give the child about 2 seconds to end on SIGTERM
// before SIGKILL. Each way out after the signal goes through waitpid, so that no zombie is left. A
// pid of 0 or less must not reach kill, where it would address whole process groups.
void StopChild(int pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}
}  // namespace

// ---- Xvfb ----

XvfbServer::~XvfbServer() { StopChild(_pid); }

// Returns an empty string on success, otherwise the reason as text for the caller to show.
std::string XvfbServer::Start(int width, int height) {
    if (!OnPath("Xvfb")) return "Xvfb is not installed (make deps installs it)";
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe for Xvfb's display number";
    // -displayfd: the server picks a free display and writes its number, so parallel tests never collide.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child drops the read end but inherits the write end, whose descriptor number it is given
    // on its command line.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::vector<std::string> argv{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                        std::to_string(width) + "x" + std::to_string(height) + "x24",
                                        "-nolisten", "tcp", "-noreset"};
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
    _pid = Spawn(argv, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (_pid < 0) {
        ::close(fds[0]);
        return "Xvfb could not be started";
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The number may arrive in pieces, so reading goes on until its newline. The 100 ms poll lets
    // the deadline be checked while nothing comes. As the parent has closed its own write end, a
    // server that dies early gives end of file here instead of a full 10 second wait.
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) return "Xvfb started but gave no display";
    // "99\n" read from the pipe becomes the display ":99".
    _display = ":" + number;
    return {};
}

// ---- child process ----

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::vector<std::string>& unset) {
    // Inherited entries that are unset or given anew are left out before the new ones are
    // appended, so an inherited DISPLAY cannot stand beside the one passed in.
    std::set<std::string> replaced(unset.begin(), unset.end());
    for (const auto& e : env) replaced.insert(NameOf(e));
    std::vector<std::string> all;
    for (char** e = environ; e && *e; ++e)
        if (!replaced.count(NameOf(*e))) all.emplace_back(*e);
    all.insert(all.end(), env.begin(), env.end());
    _status.reset();
    _pid = Spawn(argv, all, nullptr);
    return _pid > 0;
}

// Also reaps the child once it has ended, and keeps its exit code for Wait. Forgetting the pid
// then matters: the system may reuse it, and a later Kill would hit another process.
bool ChildProcess::Running() {
    if (_pid <= 0) return false;
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        // Death by a signal has no exit code and is stored as nullopt.
        _status = WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
        _pid = -1;
        return false;
    }
    return true;
}

// A nullopt means either that time ran out, with the child still running, or that a signal ended
// it.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return _status;
}

void ChildProcess::Kill() {
    StopChild(_pid);
    _pid = -1;
}

// ---- the window ----

XWindowDriver::~XWindowDriver() {
    if (_display) XCloseDisplay(Dpy(_display));
}

bool XWindowDriver::Connect(const std::string& display) {
    // The server may not accept connections yet, so opening is tried up to 50 times, 100 ms apart.
    for (int i = 0; i < 50 && !_display; ++i) {
        _display = XOpenDisplay(display.c_str());
        if (!_display) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    int event = 0, error = 0, major = 0, minor = 0;
    return _display && XTestQueryExtension(Dpy(_display), &event, &error, &major, &minor);
}

bool XWindowDriver::FindWindow(const std::string& title, std::chrono::milliseconds timeout) {
    Display* d = Dpy(_display);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !_window; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes;
                // Only direct children of the root are searched, and a window counts once its
                // title matches exactly and it is viewable, so one created but not yet mapped is
                // passed over until a later round.
                if (XFetchName(d, children[i], &name) && name && title == name &&
                    XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable)
                    _window = children[i];
                if (name) XFree(name);
            }
            if (children) XFree(children);
        }
        if (_window) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int XWindowDriver::width() const {
    XWindowAttributes a;
    return XGetWindowAttributes(Dpy(_display), _window, &a) ? a.width : 0;
}

int XWindowDriver::height() const {
    XWindowAttributes a;
    return XGetWindowAttributes(Dpy(_display), _window, &a) ? a.height : 0;
}

// Takes window pixels, but XTest moves the pointer in root coordinates, hence the translation.
// Each step is flushed before its pause, or the requests would wait in Xlib's buffer and reach the
// server together; the pauses give the program time to see move, press and release apart.
void XWindowDriver::Click(int x, int y) {
    Display* d = Dpy(_display);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(d, _window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, -1, rootX, rootY, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

// XTest wants a keycode, so the name goes through its keysym first. The key goes to whichever
// window has the focus, not to the stored one.
void XWindowDriver::PressKey(const std::string& keysymName) {
    Display* d = Dpy(_display);
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

// Sends the window manager's delete request instead of destroying the window, so the program can
// shut down by itself and return an exit code.
void XWindowDriver::Close() {
    Display* d = Dpy(_display);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = _window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, _window, False, NoEventMask, &event);
    XFlush(d);
}

std::optional<XWindowDriver::Image> XWindowDriver::Capture() {
    Display* d = Dpy(_display);
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return std::nullopt;
    XImage* image = XGetImage(d, _window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Image out;
    out.width = w;
    out.height = h;
    // Pixels are stored row by row from the top, one 0xRRGGBB value each; the mask drops the
    // unused high byte, which could otherwise make equal colours differ.
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.pixels[static_cast<std::size_t>(y) * w + x] = static_cast<unsigned>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
}

// Averages the absolute difference per colour channel, from 0 to 255. One pixel of 0x102030
// against 0x102000 differs by 48 in blue alone, giving 48 / 3 = 16. Right and bottom are
// exclusive, and the rectangle is cut to both images; if nothing remains the answer is 0, the same
// as for equal pictures.
double XWindowDriver::Image::MeanDifference(const Image& other, int left, int top, int right, int bottom) const {
    left = std::max(0, left), top = std::max(0, top);
    right = std::min({right, width, other.width}), bottom = std::min({bottom, height, other.height});
    if (right <= left || bottom <= top) return 0;
    double sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned a = pixels[static_cast<std::size_t>(y) * width + x];
            const unsigned b = other.pixels[static_cast<std::size_t>(y) * other.width + x];
            for (int shift = 0; shift < 24; shift += 8)
                sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        }
    return sum / (3.0 * (right - left) * (bottom - top));
}

std::size_t XWindowDriver::Image::DistinctColours() const {
    std::set<unsigned> colours(pixels.begin(), pixels.end());
    return colours.size();
}

bool XWindowDriver::Image::SavePng(const std::filesystem::path& file) const {
    // The surface borrows the pixel array without copying it, so freeing it leaves the image
    // intact. The row pitch is width * 4 bytes, one unsigned per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    std::filesystem::create_directories(file.parent_path());
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace e2e

#endif
