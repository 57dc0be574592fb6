// Starts a program and watches the X server for its window: prints the wall time from exec
// to the first drawing into that window and to the moment the window has settled, the peak
// resident memory at both, and the CPU the program used while it sat idle afterwards. Used by
// bench/run, never by the program.
//
//   firstpaint [--stop | --stop-settled] [--quiet SECONDS] [--idle SECONDS] [--log FILE]
//              [--trace] -- PROGRAM [ARGUMENTS...]
//
// The window has settled when, after it was mapped, nothing was drawn into it and neither it
// nor the window manager's frame around it was moved or resized for --quiet seconds (default
// 2): the settled moment is the last such drawing, move or resize (or the mapping itself).
// This is what a user sees as ready; the first paint may come before the window manager has
// framed and placed the window and before the program has drawn all of it.
//
// --stop ends the program with SIGTERM right after its first paint, --stop-settled right after
// the quiet seconds that show it settled (for runs under callgrind, which writes its counts
// when the program ends; the program is idle in those quiet seconds). Otherwise the program is
// left alone for --idle seconds (default 5) after the quiet seconds and is then ended:
// settle_cpu_ms is the CPU it used from the first paint to the end of the quiet seconds,
// idle_cpu_ms the CPU it used in the idle seconds. --trace writes every drawing, move, resize
// and mapping seen to standard error.
#include "child.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "firstpaint: %s\n", what.c_str());
    std::exit(2);
}

enum class Stop { Never, AtFirstPaint, WhenSettled };

struct Options
{
    Stop stop = Stop::Never;
    double quietSeconds = 2;
    int idleSeconds = 5;
    bool trace = false;
    std::string log = "/dev/null";
    std::vector<char *> command;
};

Options parse(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stop") {
            options.stop = Stop::AtFirstPaint;
        } else if (arg == "--stop-settled") {
            options.stop = Stop::WhenSettled;
        } else if (arg == "--quiet" && i + 1 < argc) {
            options.quietSeconds = std::atof(argv[++i]);
        } else if (arg == "--idle" && i + 1 < argc) {
            options.idleSeconds = std::atoi(argv[++i]);
        } else if (arg == "--log" && i + 1 < argc) {
            options.log = argv[++i];
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--") {
            ++i;
            break;
        } else {
            fail("unknown option " + arg);
        }
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty() || options.quietSeconds <= 0)
        fail("usage: firstpaint [--stop | --stop-settled] [--quiet SECONDS] [--idle SECONDS] "
             "[--log FILE] [--trace] -- PROGRAM [ARGS...]");
    options.command.push_back(nullptr);
    return options;
}

// A value in kB from /proc/<pid>/status, e.g. "VmHWM".
long statusKb(pid_t pid, const std::string &key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return -1;
}

// utime + stime of the process in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    // Fields after the command name start with the state (field 3); utime is field 14.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stol(field);
        if (n == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

// The _NET_WM_PID of a window, or 0 when it has none (window-manager frames, other clients).
pid_t windowPid(xcb_connection_t *c, xcb_atom_t pidAtom, xcb_window_t window)
{
    const auto cookie = xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return static_cast<pid_t>(*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    if (!reply)
        fail("cannot intern an atom");
    return reply->atom;
}

// The windows seen, as the program's own (its _NET_WM_PID), the window manager's frames
// around them, or others. A window is asked for its owner once it matters; a window that is
// not the program's is asked again until the program's window is mapped, as the program may
// not have set the property yet.
class Windows
{
public:
    enum class Kind { Program, Frame, Other };

    Windows(xcb_connection_t *c, xcb_window_t root, pid_t pid)
        : m_c(c)
        , m_root(root)
        , m_pidAtom(atom(c, "_NET_WM_PID"))
        , m_pid(pid)
    { }

    Kind kind(xcb_window_t window)
    {
        if (const auto known = m_kinds.find(window); known != m_kinds.end())
            return known->second;
        const Kind kind = windowPid(m_c, m_pidAtom, window) == m_pid ? Kind::Program : Kind::Other;
        if (kind == Kind::Program || m_programMapped)
            m_kinds.emplace(window, kind);
        return kind;
    }

    // Once the program's window is mapped, every window is asked only once.
    void programMapped() { m_programMapped = true; }

    // The program's window was put into `parent`: every window from there up to the root's
    // child is the window manager's frame.
    void reparented(xcb_window_t window, xcb_window_t parent)
    {
        if (kind(window) != Kind::Program)
            return;
        while (parent != m_root && parent != XCB_NONE) {
            m_kinds[parent] = Kind::Frame;
            const auto cookie = xcb_query_tree(m_c, parent);
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(m_c, cookie, nullptr), &std::free);
            if (!tree)
                break;
            parent = tree->parent;
        }
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root;
    xcb_atom_t m_pidAtom;
    pid_t m_pid;
    bool m_programMapped = false;
    std::map<xcb_window_t, Kind> m_kinds;
};

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        fail("cannot open the display");
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the X server has no DAMAGE extension");
    std::free(xcb_damage_query_version_reply(c,
        xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const uint8_t damageNotify = static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // Every new top-level window gets a damage object before it can be drawn into, and its
    // own mapping, moves, resizes and reparenting are reported too (the program's window is
    // no longer the root's child once the window manager has framed it).
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(c);

    const auto started = Clock::now();
    const pid_t pid = launchLogged(options.command, options.log, "firstpaint");
    if (pid < 0)
        fail("cannot fork");

    const auto sinceStart = [&](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - started).count();
    };
    Windows windows(c, root, pid);
    std::optional<Clock::time_point> painted; // the first drawing into the program's window
    std::optional<Clock::time_point> mapped; // the program's window or its frame first mapped
    Clock::time_point lastChange; // the last drawing, move or resize after that
    long hwmAtPaint = -1;
    long ticksAtPaint = 0;
    int changes = 0;
    const auto quiet = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.quietSeconds));
    // A change to the program's window or its frame, seen now.
    const auto changed = [&](const char *what, xcb_window_t window, Windows::Kind kind, int x,
                             int y, int width, int height) {
        const auto now = Clock::now();
        if (mapped) {
            lastChange = now;
            ++changes;
        }
        if (options.trace)
            std::fprintf(stderr, "%10.1f ms  %-9s %-7s 0x%08x  %d,%d %dx%d%s\n", sinceStart(now),
                what, kind == Windows::Kind::Program ? "program" : "frame", window, x, y, width,
                height, mapped ? "" : "  (before mapping)");
    };

    const int fd = xcb_get_file_descriptor(c);
    const auto deadline = started + std::chrono::minutes(10);
    for (;;) {
        const auto now = Clock::now();
        if (painted && options.stop == Stop::AtFirstPaint)
            break;
        if (painted && mapped && now - lastChange >= quiet)
            break;
        if (now > deadline)
            fail(painted ? "the program's window did not settle within 10 minutes"
                         : "no window of the program was drawn within 10 minutes");
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            fail("the program ended before its window settled");
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                fail("lost the display");
            auto wait = std::chrono::milliseconds(100);
            if (painted && mapped)
                wait = std::min(
                    wait, std::chrono::ceil<std::chrono::milliseconds>(lastChange + quiet - now));
            pollfd p {fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::max<long>(wait.count(), 1)));
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent == root) {
                xcb_damage_create(
                    c, xcb_generate_id(c), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &events);
                xcb_flush(c);
            }
        } else if (type == XCB_REPARENT_NOTIFY) {
            const auto *moved = reinterpret_cast<xcb_reparent_notify_event_t *>(event);
            windows.reparented(moved->window, moved->parent);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *shown = reinterpret_cast<xcb_map_notify_event_t *>(event);
            const auto kind = windows.kind(shown->window);
            if (kind != Windows::Kind::Other) {
                if (!mapped) {
                    mapped = Clock::now();
                    lastChange = *mapped;
                    windows.programMapped();
                }
                changed("mapped", shown->window, kind, 0, 0, 0, 0);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            const auto kind = windows.kind(configured->window);
            if (kind != Windows::Kind::Other)
                changed((event->response_type & 0x80) ? "moved*" : "moved", configured->window,
                    kind, configured->x, configured->y, configured->width, configured->height);
        } else if (type == damageNotify) {
            const auto *drawn = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            // Reported again at the next drawing only once this one is taken off.
            xcb_damage_subtract(c, drawn->damage, XCB_NONE, XCB_NONE);
            xcb_flush(c);
            const auto kind = windows.kind(drawn->drawable);
            if (kind == Windows::Kind::Program && !painted) {
                painted = Clock::now();
                hwmAtPaint = statusKb(pid, "VmHWM");
                ticksAtPaint = cpuTicks(pid);
            }
            if (kind != Windows::Kind::Other)
                changed("drawn", drawn->drawable, kind, drawn->area.x, drawn->area.y,
                    drawn->area.width, drawn->area.height);
        }
        std::free(event);
    }

    const double wallMs = sinceStart(*painted);
    if (options.stop == Stop::AtFirstPaint) {
        endChild(pid, std::chrono::seconds(30));
        std::printf("wall_ms=%.1f hwm_kb=%ld\n", wallMs, hwmAtPaint);
        return 0;
    }
    const double settledMs = sinceStart(lastChange);
    const long hwmSettled = statusKb(pid, "VmHWM");
    if (options.stop == Stop::WhenSettled) {
        endChild(pid, std::chrono::seconds(30));
        std::printf("wall_ms=%.1f hwm_kb=%ld settled_ms=%.1f hwm_settled_kb=%ld changes=%d\n",
            wallMs, hwmAtPaint, settledMs, hwmSettled, changes);
        return 0;
    }

    const long ticksSettled = cpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
    const long settleTicks = ticksSettled - ticksAtPaint;
    const long idleTicks = cpuTicks(pid) - ticksSettled;
    endChild(pid, std::chrono::seconds(30));
    xcb_disconnect(c);

    const double msPerTick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("wall_ms=%.1f hwm_kb=%ld settled_ms=%.1f hwm_settled_kb=%ld changes=%d "
                "settle_cpu_ms=%.0f idle_cpu_ms=%.0f\n",
        wallMs, hwmAtPaint, settledMs, hwmSettled, changes,
        static_cast<double>(settleTicks) * msPerTick, static_cast<double>(idleTicks) * msPerTick);
    return 0;
}
