// Starts Vexilo, clicks through it with XTest as a user would and times, from the X server's
// side, how long each click takes to show its result: the wall time from the injected click to
// the first drawing (X DAMAGE) of what the click brings up. Used by bench/run, never by the
// program.
//
//   interact [--actions N] [--log FILE] [--trace] -- PROGRAM [ARGUMENTS...]
//
// Four actions, N times each (default 50):
//   switch  a click on a tab to the first drawing that covers the middle of the new page
//           (the tabs in turn: every switch shows another page);
//   answer  a click on the first answer on the first quiz page to the first drawing into the
//           message box that opens (the window mapped after the click);
//   ok      after a wrong answer, a click on the box's OK to the first drawing of the flag
//           (the next question);
//   next    after a right answer, a click on "Weiter" to the first drawing of the flag.
// The bench cannot know the right answer: it always clicks the first one and tells the two
// outcomes apart by what follows the box's OK. A wrong answer draws the next question, flag
// included, with "Weiter" still disabled; a right one shows the info text and enables "Weiter",
// and leaves the flag alone. The click on OK after a right answer is not timed (its result is
// the info text, timed by bench/memo).
//
// Before each click the pointer is moved to its place and the program is left until nothing
// has been drawn for a while, so the hover effects are not taken for the click's result. The
// main window is moved to the screen's top-left corner first: the box is centred on the
// screen, and there it covers none of the places watched. Prints one line per action:
// "<action> n=<count> median_ms=<m> max_ms=<m>", and every sample with --trace (with every
// drawing, mapping and move seen) on standard error. Every wait is bounded; a missed click or
// a result that never comes ends the run with a message and exit status 2.
#include "child.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
using namespace std::chrono_literals;

pid_t child = 0;

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "interact: %s\n", what.c_str());
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(2);
}

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] bool contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    [[nodiscard]] bool intersects(const Rect &o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// Places in the main window's client area, in its pixels (the window is unscaled here): the
// page control at (4, 2) with its row of tabs on top puts a page's top-left corner at (6, 26).
// The tabs' middles are where the bench's fonts (those the program asks for) put them; a click
// that misses its tab switches no page and ends the run.
constexpr int pageX = 6, pageY = 26;
constexpr std::array<std::pair<int, int>, 4> tabMiddles
    = {{{56, 14}, {166, 14}, {266, 14}, {356, 14}}};
constexpr std::pair<int, int> pageMiddle = {pageX + 295, pageY + 209};
// On the first quiz page: the first answer (a label at (145, 153), clicked inside its text),
// the flag, the info text and "Weiter".
constexpr std::pair<int, int> firstAnswer = {pageX + 145 + 12, pageY + 153 + 8};
constexpr Rect flagArea = {pageX + 62, pageY + 159, 68, 50};
constexpr Rect infoArea = {pageX + 315, pageY + 123, 250, 145};
constexpr Rect nextButton = {pageX + 315, pageY + 275, 75, 28};
// The part of the quiz page watched after OK, which the box must not cover.
constexpr Rect watchedArea = {flagArea.x, infoArea.y, infoArea.x + infoArea.width - flagArea.x,
    nextButton.y + nextButton.height - infoArea.y};
constexpr int clientWidth = 602, clientHeight = 449;
constexpr int europaTab = 0;
constexpr int startTab = 3; // the program opens on its info page

struct Options
{
    int actions = 50;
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
        if (arg == "--actions" && i + 1 < argc) {
            options.actions = std::atoi(argv[++i]);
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
    if (options.command.empty() || options.actions < 1)
        fail("usage: interact [--actions N] [--log FILE] [--trace] -- PROGRAM [ARGS...]");
    options.command.push_back(nullptr);
    return options;
}

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> reply(T *value)
{
    return Reply<T>(value, &std::free);
}

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string seconds(Clock::duration d)
{
    std::array<char, 32> text {};
    std::snprintf(text.data(), text.size(), "%g s", ms(d) / 1000);
    return text.data();
}

// What the X server reported about one of the program's top-level windows.
struct Seen
{
    enum class Type { Mapped, Unmapped, Drawn, Moved };
    Type type;
    xcb_window_t window;
    Rect area; // drawn: in the window's pixels; moved: its new geometry
    Clock::time_point time;
};

class Session
{
public:
    explicit Session(bool trace)
        : m_c(xcb_connect(nullptr, nullptr))
        , m_trace(trace)
    {
        if (xcb_connection_has_error(m_c))
            fail("cannot open the display");
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        std::free(xcb_damage_query_version_reply(m_c,
            xcb_damage_query_version(m_c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        m_damageNotify = static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!test || !test->present)
            fail("the X server has no XTEST extension");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_pidAtom = atom("_NET_WM_PID");
        // Every new top-level window gets a damage object before it can be drawn into.
        const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &rootEvents);
        xcb_flush(m_c);
    }

    ~Session() { xcb_disconnect(m_c); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void started(pid_t pid) { m_pid = pid; }

    // The next report about the program's windows before `deadline`, if any.
    std::optional<Seen> next(Clock::time_point deadline)
    {
        for (;;) {
            if (int status = 0; waitpid(m_pid, &status, WNOHANG) == m_pid) {
                child = 0;
                fail("the program ended while the bench was clicking through it");
            }
            xcb_generic_event_t *event = xcb_poll_for_event(m_c);
            if (!event) {
                if (xcb_connection_has_error(m_c))
                    fail("lost the display");
                const auto now = Clock::now();
                if (now >= deadline)
                    return std::nullopt;
                const auto wait = std::min<Clock::duration>(deadline - now, 100ms);
                pollfd p {xcb_get_file_descriptor(m_c), POLLIN, 0};
                poll(&p, 1,
                    static_cast<int>(std::max<long>(
                        std::chrono::ceil<std::chrono::milliseconds>(wait).count(), 1)));
                continue;
            }
            std::optional<Seen> seen = take(event);
            std::free(event);
            if (seen) {
                if (m_trace)
                    traceSeen(*seen);
                return seen;
            }
        }
    }

    // Waits until nothing of the program's was drawn, mapped or moved for `quiet`, at most
    // until `bound` has passed. Each report on the way goes to `observe` if given.
    void settle(Clock::duration quiet, Clock::duration bound, const char *what,
        const std::function<void(const Seen &)> &observe = {})
    {
        const auto end = Clock::now() + bound;
        auto last = Clock::now();
        for (;;) {
            const auto until = std::min(last + quiet, end);
            if (const auto seen = next(until)) {
                last = seen->time;
                if (observe)
                    observe(*seen);
            } else if (Clock::now() >= last + quiet) {
                return;
            } else {
                fail("the program kept drawing for " + seconds(bound) + " " + what);
            }
        }
    }

    // Waits for the first report that `done` accepts, at most `bound`.
    Seen waitFor(const std::function<bool(const Seen &)> &done, Clock::duration bound,
        const std::string &what)
    {
        const auto end = Clock::now() + bound;
        while (const auto seen = next(end)) {
            if (done(*seen))
                return *seen;
        }
        fail("no " + what + " within " + seconds(bound));
    }

    bool isProgram(xcb_window_t window)
    {
        if (const auto known = m_program.find(window); known != m_program.end())
            return known->second;
        const auto cookie = xcb_get_property(m_c, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
        const auto value = reply(xcb_get_property_reply(m_c, cookie, nullptr));
        const bool mine = value && xcb_get_property_value_length(value.get()) == 4
            && static_cast<pid_t>(
                   *static_cast<const uint32_t *>(xcb_get_property_value(value.get())))
                == m_pid;
        // Qt names the owner before it maps a window; until then the answer is not kept.
        if (mine || m_mapped.contains(window))
            m_program.emplace(window, mine);
        return mine;
    }

    // The point (x, y) of `window` on the root window.
    std::pair<int, int> onRoot(xcb_window_t window, int x, int y)
    {
        const auto cookie = xcb_translate_coordinates(
            m_c, window, m_root, static_cast<int16_t>(x), static_cast<int16_t>(y));
        const auto where = reply(xcb_translate_coordinates_reply(m_c, cookie, nullptr));
        if (!where)
            fail("cannot find a window on the screen");
        return {where->dst_x, where->dst_y};
    }

    Rect geometry(xcb_window_t window)
    {
        const auto value
            = reply(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr));
        if (!value)
            fail("cannot read a window's geometry");
        return {value->x, value->y, value->width, value->height};
    }

    // Asks the window manager to put `window` at (x, y) of the screen.
    void move(xcb_window_t window, int x, int y)
    {
        const std::array<uint32_t, 2> where = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, where.data());
        xcb_flush(m_c);
    }

    void pointTo(std::pair<int, int> where)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
            static_cast<int16_t>(where.first), static_cast<int16_t>(where.second), 0);
        xcb_flush(m_c);
    }

    // Presses and releases the first button where the pointer is; returns when the two went
    // out to the server.
    Clock::time_point click()
    {
        const auto now = Clock::now();
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_c);
        return now;
    }

    [[nodiscard]] Clock::time_point begun() const { return m_begun; }

private:
    xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name);
        const auto value = reply(xcb_intern_atom_reply(m_c, cookie, nullptr));
        if (!value)
            fail("cannot intern an atom");
        return value->atom;
    }

    std::optional<Seen> take(xcb_generic_event_t *event)
    {
        const auto now = Clock::now();
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent == m_root) {
                // Each drawing reported with its rectangle.
                xcb_damage_create(m_c, xcb_generate_id(m_c), created->window,
                    XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(m_c, created->window, XCB_CW_EVENT_MASK, &events);
                xcb_flush(m_c);
                // Whose it is cannot be told yet: traced as any window's.
                if (m_trace)
                    std::fprintf(stderr, "%10.1f ms  %-8s 0x%08x\n", ms(now - m_begun), "created",
                        created->window);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *shown = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Reported to the window itself and to its parent's watchers: taken once.
            if (shown->event == shown->window) {
                m_mapped.insert_or_assign(shown->window, true);
                if (isProgram(shown->window))
                    return Seen {Seen::Type::Mapped, shown->window, {}, now};
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto *hidden = reinterpret_cast<xcb_unmap_notify_event_t *>(event);
            if (hidden->event == hidden->window && isProgram(hidden->window))
                return Seen {Seen::Type::Unmapped, hidden->window, {}, now};
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *moved = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            if (moved->event == moved->window && isProgram(moved->window))
                return Seen {Seen::Type::Moved, moved->window,
                    {moved->x, moved->y, moved->width, moved->height}, now};
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto *gone = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
            m_program.erase(gone->window);
            m_mapped.erase(gone->window);
        } else if (type == m_damageNotify) {
            const auto *drawn = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (isProgram(drawn->drawable))
                return Seen {Seen::Type::Drawn, drawn->drawable,
                    {drawn->area.x, drawn->area.y, drawn->area.width, drawn->area.height}, now};
        }
        // Errors (a damage object for a window already gone) and other events are no report.
        return std::nullopt;
    }

    void traceSeen(const Seen &seen) const
    {
        static constexpr std::array names = {"mapped", "unmapped", "drawn", "moved"};
        std::fprintf(stderr, "%10.1f ms  %-8s 0x%08x  %d,%d %dx%d\n", ms(seen.time - m_begun),
            names.at(static_cast<std::size_t>(seen.type)), seen.window, seen.area.x, seen.area.y,
            seen.area.width, seen.area.height);
    }

    xcb_connection_t *m_c;
    bool m_trace;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_pidAtom = XCB_NONE;
    uint8_t m_damageNotify = 0;
    pid_t m_pid = 0;
    Clock::time_point m_begun = Clock::now();
    std::map<xcb_window_t, bool> m_program;
    std::map<xcb_window_t, bool> m_mapped;
};

// The pause before a click: the program has drawn what the pointer's move brought (a hover
// colour, a tooltip's timer is longer) and is idle.
constexpr auto quiet = 100ms;
constexpr auto settleBound = 10s;
constexpr auto resultBound = 10s;

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    Session x(options.trace);
    child = launchLogged(options.command, options.log, "interact");
    if (child < 0)
        fail("cannot fork");
    x.started(child);

    // The main window: the program's first window mapped. It centres itself once it is framed;
    // then it is moved to the top-left corner and left to settle.
    const Seen mapped = x.waitFor(
        [](const Seen &s) { return s.type == Seen::Type::Mapped; }, 60s, "window of the program");
    const xcb_window_t main = mapped.window;
    x.settle(1s, 30s, "after it started");
    x.move(main, 0, 0);
    x.settle(500ms, settleBound, "after its window was moved");
    if (const Rect client = x.geometry(main);
        client.width != clientWidth || client.height != clientHeight)
        fail("the main window is " + std::to_string(client.width) + " x "
            + std::to_string(client.height) + ", not " + std::to_string(clientWidth) + " x "
            + std::to_string(clientHeight)
            + " (a scaled screen?): the places to click are unknown");
    const auto at = [&](std::pair<int, int> point) {
        return x.onRoot(main, point.first, point.second);
    };
    const auto drawnInMain = [main](const Rect &area) {
        return [main, area](const Seen &s) {
            return s.type == Seen::Type::Drawn && s.window == main && s.area.intersects(area);
        };
    };

    std::map<std::string, std::vector<double>> samples;
    const auto note = [&](const char *action, Clock::time_point clicked, const Seen &result) {
        auto &list = samples[action];
        if (static_cast<int>(list.size()) < options.actions)
            list.push_back(ms(result.time - clicked));
        if (options.trace)
            std::fprintf(
                stderr, "%-6s %3zu  %.2f ms\n", action, list.size(), ms(result.time - clicked));
    };
    const auto enough = [&](const char *action) {
        return static_cast<int>(samples[action].size()) >= options.actions;
    };

    // Page switches: the tabs in turn, from the info page the program opens on.
    int tab = startTab;
    for (int i = 0; i < options.actions; ++i) {
        tab = (tab + 1) % static_cast<int>(tabMiddles.size());
        x.pointTo(at(tabMiddles.at(static_cast<std::size_t>(tab))));
        x.settle(quiet, settleBound, "after the pointer moved to a tab");
        const auto clicked = x.click();
        const Seen page = x.waitFor(
            [main](const Seen &s) {
                return s.type == Seen::Type::Drawn && s.window == main
                    && s.area.contains(pageMiddle.first, pageMiddle.second);
            },
            resultBound, "page drawn after a click on tab " + std::to_string(tab + 1));
        note("switch", clicked, page);
    }
    if (tab != europaTab) {
        x.pointTo(at(tabMiddles.at(europaTab)));
        x.settle(quiet, settleBound, "after the pointer moved to a tab");
        x.click();
        x.waitFor(
            [main](const Seen &s) {
                return s.type == Seen::Type::Drawn && s.window == main
                    && s.area.contains(pageMiddle.first, pageMiddle.second);
            },
            resultBound, "first quiz page drawn");
    }

    // Questions: the first answer each time, until each outcome has been timed often enough.
    // A right answer comes one time in three; the bound keeps an unlucky run finite.
    const int maxQuestions = 20 * options.actions;
    int questions = 0;
    while (!(enough("answer") && enough("ok") && enough("next"))) {
        if (++questions > maxQuestions)
            fail("no " + std::to_string(options.actions) + " right answers in "
                + std::to_string(maxQuestions) + " questions");
        x.pointTo(at(firstAnswer));
        x.settle(quiet, settleBound, "after the pointer moved to the first answer");
        const auto answered = x.click();
        const Seen boxMapped = x.waitFor(
            [main](const Seen &s) { return s.type == Seen::Type::Mapped && s.window != main; },
            resultBound, "message box after a click on the first answer");
        const xcb_window_t box = boxMapped.window;
        const Seen boxDrawn = x.waitFor(
            [box](const Seen &s) { return s.type == Seen::Type::Drawn && s.window == box; },
            resultBound, "drawing into the message box");
        note("answer", answered, boxDrawn);
        x.settle(quiet, settleBound, "after the message box was shown");

        // OK: in the middle of the box's bottom row.
        const Rect boxSize = x.geometry(box);
        const auto [boxX, boxY] = x.onRoot(box, 0, 0);
        const auto [watchedX, watchedY] = at({watchedArea.x, watchedArea.y});
        if (Rect {boxX, boxY, boxSize.width, boxSize.height}.intersects(
                {watchedX, watchedY, watchedArea.width, watchedArea.height}))
            fail("the message box covers the quiz page's flag, info text or \"Weiter\"");
        x.pointTo(x.onRoot(box, boxSize.width / 2, boxSize.height - 12 - 10));
        x.settle(quiet, settleBound, "after the pointer moved to OK");
        const auto confirmed = x.click();
        // Wrong: the next question, its flag drawn. Right: the info text and "Weiter" drawn,
        // the flag untouched. The drawing that follows the click tells which.
        std::optional<Seen> flag;
        const auto watchFlag = [&](const Seen &s) {
            if (!flag && drawnInMain(flagArea)(s))
                flag = s;
        };
        watchFlag(x.waitFor(
            [&](const Seen &s) {
                return drawnInMain(flagArea)(s) || drawnInMain(infoArea)(s)
                    || drawnInMain(nextButton)(s);
            },
            resultBound, "drawing into the quiz page after a click on OK"));
        x.settle(quiet, settleBound, "after the message box was closed", watchFlag);
        if (flag) {
            note("ok", confirmed, *flag);
            continue;
        }
        x.pointTo(at({nextButton.x + nextButton.width / 2, nextButton.y + nextButton.height / 2}));
        x.settle(quiet, settleBound, "after the pointer moved to \"Weiter\"");
        const auto nextClicked = x.click();
        const Seen question = x.waitFor(
            drawnInMain(flagArea), resultBound, "flag drawn after a click on \"Weiter\"");
        note("next", nextClicked, question);
        x.settle(quiet, settleBound, "after the next question");
    }

    endChild(child, std::chrono::seconds(5));
    child = 0;
    for (const char *action : {"switch", "answer", "ok", "next"}) {
        std::vector<double> list = samples[action];
        std::sort(list.begin(), list.end());
        const std::size_t n = list.size();
        const double median = n % 2 ? list[n / 2] : (list[n / 2 - 1] + list[n / 2]) / 2;
        std::printf("%s n=%zu median_ms=%.2f max_ms=%.2f\n", action, n, median, list.back());
    }
    return 0;
}
