// The real executable, windowed under a private Xvfb server and headless offscreen: a
// scripted tap drops a coin, and the screenshot shows the table with coins on it. And the
// window's own events, pushed into SDL's queue as the window system would send them.
#include "app/Script.h"
#include "app/WindowRunner.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGlWindow.h"
#include "game/scenes/GameSession.h"

#include <SDL.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The table as the camera sees it: the tap lands on the playfield in front of the pusher,
// once the start-up (some 4.5 s of a first start) has handed over to the table.
constexpr const char* kScript = "wait 6\ntap 0.5 0.45\nwait 2\n";
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kXvfbStartMilliseconds = 10000;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

class Screenshot {
public:
    explicit Screenshot(const fs::path& path) {
        pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 3);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;
    ~Screenshot() { stbi_image_free(pixels_); }

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixel at fractions of the picture, x from the left, y from the top.
    Rgb At(double fx, double fy) const {
        const int x = std::clamp(static_cast<int>(fx * width_), 0, width_ - 1);
        const int y = std::clamp(static_cast<int>(fy * height_), 0, height_ - 1);
        const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    // The share of the pixels in a box of fractions that pass `test`.
    template <class Test>
    double Share(double x0, double y0, double x1, double y1, Test test) const {
        int hits = 0;
        int total = 0;
        for (double fy = y0; fy < y1; fy += 1.0 / height_) {
            for (double fx = x0; fx < x1; fx += 1.0 / width_) {
                ++total;
                if (test(At(fx, fy))) ++hits;
            }
        }
        return total ? static_cast<double>(hits) / total : 0.0;
    }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

bool IsCabinetRed(Rgb c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool IsSilver(Rgb c) { return std::min({c.r, c.g, c.b}) > 130 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40; }
bool IsGold(Rgb c) { return c.r > 150 && c.g > 100 && c.b < 100 && c.r > c.b + 80; }
bool IsCoin(Rgb c) { return IsSilver(c) || IsGold(c); }
bool IsBackground(Rgb c) { return c.r < 50 && c.g < 55 && c.b < 70 && c.b > c.r; }

// What every screenshot of the table must show, whichever way it was taken.
void ExpectTableWithCoins(const fs::path& path) {
    Screenshot shot(path);
    ASSERT_TRUE(shot.loaded()) << path;
    EXPECT_EQ(shot.width(), kWidth);
    EXPECT_EQ(shot.height(), kHeight);
    EXPECT_TRUE(IsBackground(shot.At(0.03, 0.3))) << "nothing is drawn beside the cabinet";
    EXPECT_TRUE(IsCabinetRed(shot.At(0.5, 0.3))) << "the back of the cabinet";
    // The side walls of the cabinet, thin bands left and right of the playfield.
    EXPECT_GT(shot.Share(0.08, 0.38, 0.20, 0.48, IsCabinetRed), 0.1) << "the left wall";
    EXPECT_GT(shot.Share(0.80, 0.38, 0.92, 0.48, IsCabinetRed), 0.1) << "the right wall";
    // The front of the playfield holds the starting pile.
    EXPECT_GT(shot.Share(0.15, 0.62, 0.85, 0.76, IsCoin), 0.25) << "coins on the table's front";
    EXPECT_LT(shot.Share(0.15, 0.62, 0.85, 0.76, IsBackground), 0.05) << "the table is under the coins";
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class SmokeTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("coinpusher-smoke-" + std::to_string(getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "tap.txt") << kScript;
    }

    void TearDown() override {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    // A private X server on a free display; its number, or empty when none starts.
    std::string StartXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1280x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            xvfb_ = 0;
            close(fds[0]);
            return {};
        }
        std::string display;
        pollfd ready{fds[0], POLLIN, 0};
        char buffer[32] = {};
        if (poll(&ready, 1, kXvfbStartMilliseconds) > 0) {
            const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
            if (got > 0) display.assign(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
        return display;
    }

    // Runs the game with `arguments` (and `environment` before it); the exit code.
    int Run(const std::string& environment, const std::string& arguments) {
        const std::string command = environment + " " + Quoted(COINPUSHER_BINARY) + " " + arguments +
                                    " --save-dir " + Quoted(dir_ / "save") + " >" + Quoted(dir_ / "out.txt") +
                                    " 2>" + Quoted(dir_ / "err.txt");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const std::string& name) const {
        std::ifstream file(dir_ / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    void ExpectTapDroppedACoin() const {
        const auto dump = nlohmann::json::parse(Read("dump.json"), nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << Read("err.txt");
        EXPECT_GE(dump["coinDrop"]["coinsDropped"].get<int>(), 1);
    }

    fs::path dir_;
    pid_t xvfb_ = 0;
};

TEST_F(SmokeTest, WindowedTapDropsACoinAndTheTableIsDrawn) {
    const std::string display = StartXvfb();
    if (display.empty()) GTEST_SKIP() << "no X server could start here (Xvfb is in scripts/install-deps)";
    // SDL's window with Mesa's GLX leaks on its own (a bare window and context show it), from
    // a driver unloaded before the report can name it: in sanitizer builds the windowed
    // child is not checked for leaks. The offscreen test and the renderer's tests still are.
    const int code = Run("DISPLAY=:" + display + " ASAN_OPTIONS=detect_leaks=0", "--window 540x960 --account guest --script " + Quoted(dir_ / "tap.txt") +
                                                    " --screenshot " + Quoted(dir_ / "shot.png") +
                                                    " --dump-state " + Quoted(dir_ / "dump.json"));
    ASSERT_EQ(code, 0) << Read("out.txt") << Read("err.txt");
    EXPECT_EQ(Read("out.txt").find("headless autoplay"), std::string::npos) << "the window did not open: " << Read("out.txt");
    ExpectTapDroppedACoin();
    ExpectTableWithCoins(dir_ / "shot.png");
}

TEST_F(SmokeTest, HeadlessScreenshotDrawsOffscreen) {
    const int code = Run("env -u DISPLAY -u WAYLAND_DISPLAY", "--headless --script " + Quoted(dir_ / "tap.txt") +
                                                                  " --screenshot " + Quoted(dir_ / "shot.png") +
                                                                  " --dump-state " + Quoted(dir_ / "dump.json"));
    ExpectTapDroppedACoin();
    if (code == 1 && Read("err.txt").find("no screenshot") != std::string::npos) {
        GTEST_SKIP() << "no offscreen OpenGL here: " << Read("err.txt");
    }
    ASSERT_EQ(code, 0) << Read("err.txt");
    ExpectTableWithCoins(dir_ / "shot.png");
}

TEST_F(SmokeTest, WithoutADisplayTheWindowedStartSaysWhyAndPlaysHeadless) {
    const int code = Run("env -u DISPLAY -u WAYLAND_DISPLAY", "--seconds 1");
    EXPECT_EQ(code, 0) << Read("err.txt");
    EXPECT_NE(Read("out.txt").find("No display found: playing a 1-second headless autoplay instead."), std::string::npos)
        << Read("out.txt");
}

// A window run in this process: events pushed while it plays take the paths a player's do.
class WindowEventsTest : public SmokeTest {
protected:
    // A window's frames take real time: the start-up is over by then.
    static constexpr int kPushAfterMilliseconds = 7000;

    void SetUp() override {
        SmokeTest::SetUp();
        const std::string display = StartXvfb();
        if (display.empty()) GTEST_SKIP() << "no X server could start here (Xvfb is in scripts/install-deps)";
        setenv("DISPLAY", (":" + display).c_str(), 1);
        game::GameConfig config;
        config.dataDir = COINPUSHER_DATA_DIR;
        config.inMemorySettings = true;
        config.accountAnswer = game::AccountStatus::Guest;
        config.answerPanels = true;
        session_ = std::make_unique<game::GameSession>(config);
        // SDL's window with Mesa's GLX leaks on its own (a bare window and context show it,
        // from a driver unloaded before the report can name it): while a window lives in
        // this process, allocations are not counted. The renderer's own tests count them.
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
        leaksIgnored_ = true;
#endif
        std::string error;
        auto window = engine::SdlGlWindow::Open("smoke", {kWidth, kHeight}, true, error);
        auto renderer = window ? engine::Renderer::ForWindow(std::move(window), error) : nullptr;
        if (!renderer) GTEST_SKIP() << "no window: " << error;
        renderer_ = &session_->runtime().AddModule(std::move(renderer));
    }

    void TearDown() override {
        session_.reset();
        unsetenv("DISPLAY");
#if defined(__SANITIZE_ADDRESS__)
        if (leaksIgnored_) __lsan_enable();
#endif
        SmokeTest::TearDown();
    }

    // Plays the script while `push` puts events into SDL's queue after the start-up; the exit
    // code.
    template <class Push>
    int Play(const std::string& script, Push push) {
        std::string error;
        auto parsed = app::Script::Parse(script, error);
        EXPECT_TRUE(parsed) << error;
        app::LaunchOptions options;
        std::thread pusher([push] {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPushAfterMilliseconds));
            push();
        });
        const int code = app::WindowRunner(*session_, options, std::move(parsed), *renderer_).Run();
        pusher.join();
        return code;
    }

    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<game::GameSession> session_;
    engine::Renderer* renderer_ = nullptr;
    bool leaksIgnored_ = false;
};

TEST_F(WindowEventsTest, AMouseClickOnTheTableDropsACoin) {
    // The window is the picture: the click sits where the scripted taps of the other tests do.
    const int code = Play("wait 9\n", [] {
        PushMouse(SDL_MOUSEBUTTONDOWN, kWidth / 2, static_cast<int>(0.45 * kHeight));
        PushMouse(SDL_MOUSEBUTTONUP, kWidth / 2, static_cast<int>(0.45 * kHeight));
    });
    EXPECT_EQ(code, 0);
    EXPECT_GE(session_->StateDump()["coinDrop"]["coinsDropped"].get<int>(), 1);
}

TEST_F(WindowEventsTest, AClickOnTheBarsOfAWideWindowMissesTheTable) {
    // Twice as wide: the picture keeps its size in the middle, with bars of kWidth / 2 beside it.
    SDL_SetWindowSize(SDL_GetWindowFromID(renderer_->window()->windowId()), 2 * kWidth, kHeight);
    ASSERT_EQ(renderer_->window()->windowSize(), glm::ivec2(2 * kWidth, kHeight));
    // On the left bar; in a window without bars the same point would be on the table.
    const int x = kWidth / 2 - 70;
    const int code = Play("wait 9\n", [x] {
        PushMouse(SDL_MOUSEBUTTONDOWN, x, static_cast<int>(0.45 * kHeight));
        PushMouse(SDL_MOUSEBUTTONUP, x, static_cast<int>(0.45 * kHeight));
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(session_->StateDump()["coinDrop"]["tapsAccepted"].get<int>(), 0);
}

TEST_F(WindowEventsTest, ClosingTheWindowQuitsBeforeTheScriptEnds) {
    const auto started = std::chrono::steady_clock::now();
    const int code = Play("wait 40\n", [] {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(session_->runtime().QuitRequested());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "the run ended at the close";
}

}  // namespace
