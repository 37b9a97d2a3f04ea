// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up and window benchmark behind `make bench`.
//
// It runs punctdrill, ruletest and two reference programs (an empty Qt window
// and a Qt window of text) in turn, watching the X server from outside: the time
// and the processor time from exec to the first frame the program draws in its
// first window, and the resident memory 500 ms later; punctdrill also with
// generated lessons of 10 and of 200 blanks. Then it opens and closes 30
// work-on-errors windows in turn, as a pupil and a window manager do (a click
// on the test window's button, WM_DELETE_WINDOW), and finally runs the
// check-handler bench. Without DISPLAY it starts a private Xvfb.
//
// The first frame is the first drawing the server does inside the program's
// window after mapping it: a damage report of the root window (DAMAGE
// extension), which covers every window on the screen. The window's MapNotify
// reaches us from the root window too, ahead of any drawing into it, so
// neither can be missed.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0, Clock::time_point t1)
{
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// The private X server, when we started one: it must not outlive us.
pid_t privateServer = 0;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "benchrun: %s\n", message.c_str());
    if (privateServer > 0)
        kill(privateServer, SIGTERM);
    std::exit(1);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Resident memory of a process in MB (VmRSS, kB / 1024).
double residentMB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// Processor time a process has used so far, all its threads, in ms. Other
// work on the machine delays a program but hardly changes this.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* d = opendir(tasks.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + e->d_name + "/schedstat");
            double runtime = 0;
            if (stat >> runtime)
                ns += runtime;
        }
        closedir(d);
    }
    return ns / 1e6;
}

struct Program {
    std::string label;
    std::string path;
    std::string workDir;   // empty: ours
    std::string argument;  // empty: none
};

// A child process whose standard output and error go to the log, with
// `environment` set on top of ours.
pid_t spawn(const Program& p, const std::string& log,
            const std::vector<std::pair<std::string, std::string>>& environment = {})
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        if (!p.workDir.empty() && chdir(p.workDir.c_str()) != 0)
            _exit(126);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (p.argument.empty())
            execl(p.path.c_str(), p.path.c_str(), static_cast<char*>(nullptr));
        else
            execl(p.path.c_str(), p.path.c_str(), p.argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A private virtual screen, for machines without a display.
struct PrivateServer {
    pid_t pid = 0;
    ~PrivateServer()
    {
        if (pid > 0)
            stop(pid);
        privateServer = 0;
    }
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        privateServer = pid;
        std::string number;
        char ch;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(fds[0]);
        if (number.empty())
            return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
};

class XServer {
public:
    XServer()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            fail("cannot open the X display");
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        m_screen = xcb_setup_roots_iterator(setup).data;
        m_root = m_screen->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_delete = atom("WM_DELETE_WINDOW");
        m_pid = atom("_NET_WM_PID");
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension, which tells when a window is drawn");
        m_damageNotify = uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        m_damage = xcb_generate_id(m_c);
        xcb_damage_create(m_c, m_damage, m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_c);
    }
    ~XServer() { xcb_disconnect(m_c); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    int width() const { return m_screen->width_in_pixels; }
    int height() const { return m_screen->height_in_pixels; }

    // Drops what has come so far (windows of programs gone).
    void drain()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            std::free(e);
    }

    // Waits until a top-level window of that process is mapped; returns it (the
    // frame around it under a window manager) and the time it was seen.
    std::optional<std::pair<xcb_window_t, Clock::time_point>> waitForMap(pid_t pid, int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (auto e = next(deadline)) {
            const auto seen = Clock::now();
            if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e.get());
            if (map->event == m_root && belongsTo(map->window, pid))
                return std::make_pair(map->window, seen);
        }
        return std::nullopt;
    }

    // Waits until the server draws inside that window's client area; returns
    // the time it was seen.
    std::optional<Clock::time_point> waitForFrame(xcb_window_t window, int timeoutMs)
    {
        const xcb_window_t client = clientOf(window);
        auto* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, client), nullptr);
        if (!g)
            return std::nullopt;
        const int w = g->width, h = g->height;
        std::free(g);
        const auto [left, top] = toScreen(window, 0, 0);
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (auto e = next(deadline)) {
            const auto seen = Clock::now();
            if ((e->response_type & 0x7f) != m_damageNotify)
                continue;
            const auto& area = reinterpret_cast<xcb_damage_notify_event_t*>(e.get())->area;
            if (area.x < left + w && area.x + area.width > left && area.y < top + h && area.y + area.height > top)
                return seen;
        }
        return std::nullopt;
    }

    bool waitForUnmap(xcb_window_t window, int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (auto e = next(deadline)) {
            const int type = e->response_type & 0x7f;
            if (type == XCB_UNMAP_NOTIFY
                && reinterpret_cast<xcb_unmap_notify_event_t*>(e.get())->window == window)
                return true;
            if (type == XCB_DESTROY_NOTIFY
                && reinterpret_cast<xcb_destroy_notify_event_t*>(e.get())->window == window)
                return true;
        }
        return false;
    }

    // Keeps reading events for a while, as a running server would deliver them.
    void idle(int ms)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (next(deadline)) {
        }
    }

    // Where a point of the window's client area lies on the screen.
    std::pair<int, int> toScreen(xcb_window_t window, int x, int y)
    {
        const xcb_window_t client = clientOf(window);
        auto* r = xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, client, m_root, int16_t(x), int16_t(y)), nullptr);
        if (!r)
            fail("cannot place a point of the window");
        std::pair<int, int> at{r->dst_x, r->dst_y};
        std::free(r);
        return at;
    }

    // A left click at that screen point, through the server's test extension.
    void click(int x, int y)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(x), int16_t(y), 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_c);
    }

    // What a window manager sends when the pupil closes a window.
    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = clientOf(window);
        ev.type = m_protocols;
        ev.data.data32[0] = m_delete;
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(m_c);
    }

private:
    struct Free {
        void operator()(xcb_generic_event_t* e) const { std::free(e); }
    };
    using Event = std::unique_ptr<xcb_generic_event_t, Free>;

    Event next(Clock::time_point deadline)
    {
        for (;;) {
            if (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
                return Event(e);
            if (xcb_connection_has_error(m_c))
                fail("the X connection broke");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return nullptr;
            pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&p, 1, int(left));
        }
    }

    xcb_atom_t atom(const char* name)
    {
        auto* r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    std::optional<uint32_t> pidOf(xcb_window_t w)
    {
        auto* r = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, m_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<uint32_t> pid;
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
            pid = *static_cast<uint32_t*>(xcb_get_property_value(r));
        std::free(r);
        return pid;
    }

    std::vector<xcb_window_t> children(xcb_window_t w)
    {
        std::vector<xcb_window_t> out;
        if (auto* r = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr)) {
            const xcb_window_t* c = xcb_query_tree_children(r);
            out.assign(c, c + xcb_query_tree_children_length(r));
            std::free(r);
        }
        return out;
    }

    // The program's own window: the top-level itself, or the one a window
    // manager's frame holds.
    xcb_window_t clientOf(xcb_window_t w)
    {
        if (pidOf(w))
            return w;
        for (xcb_window_t c : children(w)) {
            if (pidOf(c))
                return c;
            for (xcb_window_t cc : children(c))
                if (pidOf(cc))
                    return cc;
        }
        return w;
    }

    bool belongsTo(xcb_window_t w, pid_t pid)
    {
        const xcb_window_t client = clientOf(w);
        const auto owner = pidOf(client);
        return owner && pid_t(*owner) == pid;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0, m_delete = 0, m_pid = 0;
    xcb_damage_damage_t m_damage = 0;
    uint8_t m_damageNotify = 0;
};

struct StartSample {
    double ms = 0;      // to the first frame
    double cpu = 0;     // processor time to the first frame
    double mapMs = 0;   // to the window mapped
    double mb = 0;
};

std::optional<StartSample> measureStart(XServer& x, const Program& p, const std::string& log)
{
    x.drain();
    const auto t0 = Clock::now();
    const pid_t pid = spawn(p, log);
    const auto mapped = x.waitForMap(pid, 20000);
    std::optional<StartSample> sample;
    if (mapped) {
        if (const auto drawn = x.waitForFrame(mapped->first, 20000)) {
            const double cpu = cpuMs(pid);
            x.idle(500);
            sample = StartSample{msSince(t0, *drawn), cpu, msSince(t0, mapped->second), residentMB(pid)};
        }
    }
    stop(pid);
    return sample;
}

// The processor time to the first frame as the probe reads it inside the
// program (firstflush.cpp), which ends the program there.
std::optional<double> measureAtFlush(const Program& p, const std::string& probe, const std::string& log)
{
    const std::string file = log + ".probe";
    std::remove(file.c_str());
    const char* preloaded = std::getenv("LD_PRELOAD");
    const std::string preload = probe + (preloaded && *preloaded ? std::string(" ") + preloaded : std::string());
    const pid_t pid = spawn(p, log, {{"LD_PRELOAD", preload}, {"BENCH_PROBE_FILE", file}});
    bool ended = false;
    for (int i = 0; i < 2000 && !ended; ++i) {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended)
            usleep(10000);
    }
    if (!ended) {
        stop(pid);
        return std::nullopt;
    }
    std::ifstream in(file);
    double ms = 0;
    if (!(in >> ms))
        return std::nullopt;
    return ms;
}

// A lesson folder beside the shipped one: its pictures, help, training and
// control sets, with a test of <blanks> lines of one blank each and a comment
// for each blank.
std::string writeLesson(const std::string& shipped, const std::string& folder, int blanks)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(folder, error);
    fs::copy(shipped, folder, fs::copy_options::recursive, error);
    if (error)
        fail("cannot copy the lesson " + shipped + " to " + folder + ": " + error.message());
    fs::remove(folder + "/punctdrill", error);
    std::ofstream test(folder + "/exercises/test.txt", std::ios::trunc);
    for (int i = 0; i < blanks; ++i)
        test << "\u0422\u0440\u0443\u0441 \u043d\u0435 \u043b\u044e\u0431\u0438\u0442 "
                "\u0436\u0438\u0437\u043d\u0438[:] \u043e\u043d \u0442\u043e\u043b\u044c\u043a\u043e "
                "\u0431\u043e\u0438\u0442\u0441\u044f \u0435\u0451 \u043f\u043e\u0442\u0435\u0440\u044f\u0442\u044c.\n";
    if (!test.flush())
        fail("cannot write " + folder + "/exercises/test.txt");
    for (int i = 2; i <= blanks; ++i) {
        const std::string comment = folder + "/text/k" + std::to_string(i) + ".txt";
        fs::copy_file(folder + "/text/k1.txt", comment, fs::copy_options::overwrite_existing, error);
        if (error)
            fail("cannot write " + comment + ": " + error.message());
    }
    return folder;
}

struct WindowSeries {
    double open2 = 0, open30 = 0;
    double cpu2 = 0, cpu30 = 0;
    double keptPerWindowMB = 0;
};

constexpr int SeriesLength = 30;
// The test window's "Работа над ошибками", in its client area: its row in the
// window's table is 573, 64, 185 x 33.
constexpr int WorkOnErrorsButtonX = 573 + 185 / 2;
constexpr int WorkOnErrorsButtonY = 64 + 33 / 2;

std::optional<WindowSeries> measureWindows(XServer& x, const Program& drill, const std::string& log)
{
    x.drain();
    const pid_t pid = spawn(drill, log);
    std::optional<WindowSeries> result;
    const auto main = x.waitForMap(pid, 20000);
    if (main) {
        x.idle(500);
        const auto [bx, by] = x.toScreen(main->first, WorkOnErrorsButtonX, WorkOnErrorsButtonY);
        WindowSeries s;
        double mb2 = 0, mb30 = 0;
        bool ok = true;
        for (int n = 1; n <= SeriesLength && ok; ++n) {
            const double cpu0 = cpuMs(pid);
            const auto t0 = Clock::now();
            x.click(bx, by);
            const auto opened = x.waitForMap(pid, 10000);
            if (!opened) {
                ok = false;
                break;
            }
            const double ms = msSince(t0, opened->second);
            const double cpu = cpuMs(pid) - cpu0;
            if (n == 2) {
                s.open2 = ms;
                s.cpu2 = cpu;
            }
            if (n == SeriesLength) {
                s.open30 = ms;
                s.cpu30 = cpu;
            }
            x.idle(150);   // the window draws itself, the pupil looks at it
            x.requestClose(opened->first);
            ok = x.waitForUnmap(opened->first, 10000);
            if (n == 2 || n == SeriesLength) {
                x.idle(500);
                (n == 2 ? mb2 : mb30) = residentMB(pid);
            } else {
                x.idle(50);
            }
        }
        if (ok) {
            s.keptPerWindowMB = (mb30 - mb2) / (SeriesLength - 2);
            result = s;
        }
    }
    stop(pid);
    return result;
}

struct HandlerTime {
    std::string name;
    double ms;
    double mbMore = 0;   // hostile files: the growth of the peak resident memory
    bool hostile = false;
};

// Runs the QtTest handler bench and reads its CSV lines:
// "function","tag","metric",value,total,iterations
// The hostile files' lines give processor time instead, and the growth of the
// peak memory in the place of the total:
// "function","tag","ProcessorMilliseconds",ms,mbMore,1
std::vector<HandlerTime> measureHandlers(const std::string& bench, const std::string& workDir)
{
    const std::string command = "cd '" + workDir + "' && QT_QPA_PLATFORM=offscreen '" + bench + "' -csv 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        fail("cannot run " + bench);
    std::vector<HandlerTime> times;
    char buf[4096];
    std::string all;
    while (std::fgets(buf, sizeof buf, out)) {
        const std::string line = buf;
        all += line;
        const bool processor = line.find("\"ProcessorMilliseconds\"") != std::string::npos;
        if (line.empty() || line[0] != '"' || (!processor && line.find("WalltimeMilliseconds") == std::string::npos))
            continue;
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted) {
                fields.push_back(field);
                field.clear();
            } else if (ch != '\n')
                field += ch;
        }
        fields.push_back(field);
        if (fields.size() < 4)
            continue;
        const bool hostile = fields[0].rfind("hostile", 0) == 0;
        if (hostile && !processor)
            continue;   // a single wall-time sample; the processor time is what counts
        std::string name = fields[0];
        if (!fields[1].empty())
            name = hostile ? fields[1] : name + " (" + fields[1] + ")";
        const double mbMore = processor && fields.size() > 4 ? std::strtod(fields[4].c_str(), nullptr) : 0;
        // QtTest runs a benchmark once to warm up before the run it measures:
        // the later line of a name replaces the earlier.
        if (!times.empty() && times.back().name == name && times.back().hostile == hostile)
            times.pop_back();
        times.push_back({name, std::strtod(fields[3].c_str(), nullptr), mbMore, hostile});
    }
    if (pclose(out) != 0 || times.empty())
        fail("the handler bench failed:\n" + all);
    return times;
}

std::string arg(int argc, char** argv, const std::string& name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == "--" + name)
            return argv[i + 1];
    fail("missing --" + name);
}

// Programs run in other folders than ours: their paths must not be relative.
std::string program(int argc, char** argv, const std::string& name)
{
    const std::string path = arg(argc, argv, name);
    char* absolute = realpath(path.c_str(), nullptr);
    if (!absolute)
        fail("no program " + path);
    std::string result = absolute;
    std::free(absolute);
    return result;
}

int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

const char* verdict(bool met) { return met ? "yes" : "NO"; }

} // namespace

int main(int argc, char** argv)
{
    const std::string drillPath = program(argc, argv, "punctdrill");
    const Program drill{"punctdrill", drillPath, drillPath.substr(0, drillPath.rfind('/')), ""};
    std::vector<Program> programs = {
        drill,
        {"ruletest", program(argc, argv, "ruletest"), "", ""},
        {"window of text", program(argc, argv, "text"), "", ""},
        {"empty window", program(argc, argv, "empty"), "", ""},
    };
    // --also NAME=PATH: one more program in the start-up table, run in its own
    // folder, such as an earlier build of punctdrill placed beside the data.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i + 1];
        if (std::string(argv[i]) != "--also" || a.find('=') == std::string::npos)
            continue;
        char* absolute = realpath(a.substr(a.find('=') + 1).c_str(), nullptr);
        if (!absolute)
            fail("no program " + a);
        const std::string path = absolute;
        std::free(absolute);
        programs.push_back({a.substr(0, a.find('=')), path, path.substr(0, path.rfind('/')), ""});
    }
    const std::string handlers = program(argc, argv, "handlers");
    std::string probe;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--probe")
            probe = program(argc, argv, "probe");
    const std::string log = arg(argc, argv, "log");
    // punctdrill on generated lessons of 10 and 200 blanks (the most a set may
    // have), made beside the log.
    const std::string lessons = log.substr(0, log.rfind('/') + 1);
    const std::size_t blanks10 = programs.size();
    programs.push_back({"punctdrill 10 b.", drillPath, "",
                        writeLesson(drill.workDir, lessons + "lesson-10-blanks", 10)});
    programs.push_back({"punctdrill 200 b.", drillPath, "",
                        writeLesson(drill.workDir, lessons + "lesson-200-blanks", 200)});
    const int runs = envInt("BENCH_RUNS", 11);
    const int series = envInt("BENCH_WINDOW_SERIES", 5);
    const bool verbose = envInt("BENCH_VERBOSE", 0) > 0;
    std::remove(log.c_str());
    signal(SIGPIPE, SIG_IGN);

    PrivateServer xvfb;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (!xvfb.start())
            fail("no X display: set DISPLAY, or install Xvfb (apt-get install xvfb)");
    }
    XServer x;
    std::printf("Display %s, %dx%d; %d runs of each program, alternating.\n", std::getenv("DISPLAY"),
                x.width(), x.height(), runs);
    std::fflush(stdout);

    std::vector<std::vector<double>> ms(programs.size()), cpu(programs.size()), mapMs(programs.size()),
        mb(programs.size());
    for (int r = 0; r < runs; ++r) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t i = (k + std::size_t(r)) % programs.size();   // each leads in turn
            const auto s = measureStart(x, programs[i], log);
            if (!s)
                fail(programs[i].label + " showed no window (messages: " + log + ")");
            ms[i].push_back(s->ms);
            cpu[i].push_back(s->cpu);
            mapMs[i].push_back(s->mapMs);
            mb[i].push_back(s->mb);
            if (verbose)
                std::printf("  run %2d  %-18s %7.1f ms %7.1f cpu ms (mapped at %.1f ms) %6.1f MB\n", r + 1,
                            programs[i].label.c_str(), s->ms, s->cpu, s->mapMs, s->mb);
        }
    }

    const std::size_t text = 2, empty = 3;
    const double textMs = median(ms[text]), textCpu = median(cpu[text]), textMb = median(mb[text]);
    const double emptyMs = median(ms[empty]), emptyMb = median(mb[empty]);
    std::printf("\nStart-up: median of %d runs; the time from exec to the first frame drawn in the\n"
                "program's first window, the processor time the program used until then (all its\n"
                "threads), the time to the window mapped (before it is drawn), resident memory\n"
                "(VmRSS) 500 ms later. Ratios to the window of text and to the empty window.\n\n",
                runs);
    std::printf("%-18s %8s %8s %8s %8s %10s %8s %10s %11s %12s\n", "program", "frame ms", "cpu ms", "map ms",
                "rss MB", "frame/text", "cpu/text", "rss/text", "frame/empty", "rss/empty");
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double m = median(ms[i]), c = median(cpu[i]), r = median(mb[i]);
        std::printf("%-18s %8.1f %8.1f %8.1f %8.1f %10.2f %8.2f %10.2f %11.2f %12.2f\n", programs[i].label.c_str(),
                    m, c, median(mapMs[i]), r, m / textMs, c / textCpu, r / textMb, m / emptyMs, r / emptyMb);
    }
    // The processor time at the first flush, read inside each program: twice
    // as many runs, as they are short.
    std::vector<std::vector<double>> atFlush(programs.size());
    if (!probe.empty()) {
        for (int r = 0; r < 2 * runs; ++r) {
            for (std::size_t k = 0; k < programs.size(); ++k) {
                const std::size_t i = (k + std::size_t(r)) % programs.size();
                const auto took = measureAtFlush(programs[i], probe, log);
                if (!took)
                    fail(programs[i].label + " drew no frame with the probe (messages: " + log + ")");
                atFlush[i].push_back(*took);
            }
        }
        const double textAtFlush = median(atFlush[text]);
        std::printf("\nProcessor time at the first frame, read inside each program when its first\n"
                    "frame has been handed to the window system (bench/firstflush.cpp, preloaded;\n"
                    "the observer above reads it only when it sees the frame, by when a program\n"
                    "may have gone on with what waits for it): median of %d runs.\n\n",
                    2 * runs);
        std::printf("%-18s %8s %8s %8s %9s\n", "program", "cpu ms", "q1", "q3", "cpu/text");
        for (std::size_t i = 0; i < programs.size(); ++i) {
            std::vector<double> sorted = atFlush[i];
            std::sort(sorted.begin(), sorted.end());
            std::printf("%-18s %8.1f %8.1f %8.1f %9.3f\n", programs[i].label.c_str(), median(atFlush[i]),
                        sorted[sorted.size() / 4], sorted[sorted.size() * 3 / 4], median(atFlush[i]) / textAtFlush);
        }
    }
    // The programs' targets, beside each figure: the processor time read at
    // the first flush where the probe ran, else the observer's.
    const auto& startCpu = probe.empty() ? cpu : atFlush;
    const double startTextCpu = median(startCpu[text]);
    const double drillCpu = median(startCpu[0]) / startTextCpu, ruleCpu = median(startCpu[1]) / startTextCpu;
    const double blanksCpu = median(startCpu[blanks10 + 1]) / median(startCpu[blanks10]);
    std::printf("\nTargets (processor time %s; the observer's figures in brackets):\n",
                probe.empty() ? "as the observer reads it" : "at the first flush");
    std::printf("  punctdrill, processor time to the first frame     %5.3fx text (%5.3fx)  target <= 1.25x: %s\n",
                drillCpu, median(cpu[0]) / textCpu, verdict(drillCpu <= 1.25));
    std::printf("  ruletest, processor time to the first frame       %5.3fx text (%5.3fx)  target <= 1.15x: %s\n",
                ruleCpu, median(cpu[1]) / textCpu, verdict(ruleCpu <= 1.15));
    std::printf("  punctdrill, 200 blanks beside 10, processor time  %5.3fx      (%5.3fx)  target <= 1.4x:  %s\n",
                blanksCpu, median(cpu[blanks10 + 1]) / median(cpu[blanks10]), verdict(blanksCpu <= 1.4));
    bool startMet = true;
    for (std::size_t i = 0; i < text; ++i)
        startMet = startMet && median(ms[i]) / textMs <= 1.10 && median(mb[i]) / textMb <= 1.10;
    std::printf("  both programs within 1.10x the window of text in time to the first frame and in\n"
                "  memory: %s\n", verdict(startMet));
    std::fflush(stdout);

    if (envInt("BENCH_START_ONLY", 0) > 0)
        return 0;

    std::vector<double> open2, open30, cpu2, cpu30, kept;
    for (int s = 0; s < series; ++s) {
        const auto w = measureWindows(x, drill, log);
        if (!w)
            fail("the work-on-errors series did not complete (messages: " + log + ")");
        open2.push_back(w->open2);
        open30.push_back(w->open30);
        cpu2.push_back(w->cpu2);
        cpu30.push_back(w->cpu30);
        kept.push_back(w->keptPerWindowMB);
        if (verbose)
            std::printf("  series %d: open 2nd %.1f ms (cpu %.1f), 30th %.1f ms (cpu %.1f), kept %.3f MB\n", s + 1,
                        w->open2, w->cpu2, w->open30, w->cpu30, w->keptPerWindowMB);
    }
    const double o2 = median(open2), o30 = median(open30), k = median(kept);
    std::printf("\nWork-on-errors windows: %d opened by a click and closed by WM_DELETE_WINDOW in turn,\n"
                "median of %d series.\n\n", SeriesLength, series);
    std::printf("  memory kept per closed window   %7.3f MB    target <= 0.3 MB: %s\n", k, verdict(k <= 0.3));
    const double c2 = median(cpu2), c30 = median(cpu30);
    std::printf("  time to open the 2nd window     %7.1f ms    (processor %.1f ms)\n", o2, c2);
    std::printf("  time to open the 30th window    %7.1f ms    (processor %.1f ms, %.2fx)\n", o30, c30, c30 / c2);
    std::printf("  30th / 2nd                      %7.2fx      target <= 1.2x: %s\n", o30 / o2,
                verdict(o30 / o2 <= 1.2));
    std::fflush(stdout);

    const auto times = measureHandlers(handlers, drill.workDir);
    std::printf("\nCheck handlers (QBENCHMARK, wall time per call):\n\n");
    bool handlersMet = true;
    for (const HandlerTime& t : times) {
        if (t.hostile)
            continue;
        // The check of the shipped test has a target of its own.
        if (t.name == "testWindowCheck")
            std::printf("  %-44s %8.4f ms   target < 0.1 ms: %s\n", t.name.c_str(), t.ms, verdict(t.ms < 0.1));
        else
            std::printf("  %-44s %8.4f ms\n", t.name.c_str(), t.ms);
        handlersMet = handlersMet && t.ms < 1.0;
    }
    std::printf("target: every check handler under 1 ms: %s\n", verdict(handlersMet));

    // Hostile files: the processor time to show or refuse each, and the peak
    // resident memory it adds. Pictures: every picture place of the test window
    // and of three work-on-errors windows holds the bomb.
    std::printf("\nHostile files (processor time to show or report, peak resident memory added):\n\n");
    bool hostileMet = true;
    for (const HandlerTime& t : times) {
        if (!t.hostile)
            continue;
        const bool pictures = t.name.find(".bmp") != std::string::npos;
        const bool met = pictures ? t.mbMore <= 250 : t.ms <= 1000 && t.mbMore <= 100;
        std::printf("  %-62s %8.1f ms %7.1f MB   target %s: %s\n", t.name.c_str(), t.ms, t.mbMore,
                    pictures ? "<= 250 MB" : "<= 1000 ms, 100 MB", verdict(met));
        hostileMet = hostileMet && met;
    }
    std::printf("target: each help topic, comment, lesson, ruletest window and lesson search within\n"
                "1000 ms and 100 MB; all picture places holding bombs within 250 MB more (300 MB for the\n"
                "program): %s\n", verdict(hostileMet));
    return 0;
}
