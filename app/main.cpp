#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "game/scenes/GameSession.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <iostream>

namespace {

// How long the stand-in run lasts when a window cannot be shown.
constexpr double kStandInSeconds = 60.0;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

game::GameConfig ConfigFrom(const app::LaunchOptions& options) {
    game::GameConfig config;
    config.dataDir = options.dataDir.empty() ? std::filesystem::path(COINPUSHER_DATA_DIR)
                                             : std::filesystem::path(options.dataDir);
    config.saveDir = options.saveDir;
    config.seed = options.seed;
    config.edition = options.edition == "cafebazaar" ? game::TargetPlatform::CafeBazaar : game::TargetPlatform::GooglePlay;
    return config;
}

int RunHeadless(const app::LaunchOptions& options) {
    std::optional<app::Script> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = app::Script::Load(options.scriptPath, error);
        if (!script) {
            std::cerr << "coinpusher: " << error << '\n';
            return 2;
        }
    }
    game::GameSession session(ConfigFrom(options));
    return app::HeadlessRunner(session, options, std::move(script)).Run();
}

// Until the window lands, the windowed start plays a short headless autoplay and says so.
int RunStandIn(app::LaunchOptions options) {
    options.headless = true;
    options.autoplay = true;
    options.progress = false;
    if (!options.secondsGiven) options.seconds = kStandInSeconds;
    std::cout << (HasDisplay() ? "The game window is not part of this build yet: "
                               : "No display found: ")
              << "playing a " << options.seconds << "-second headless autoplay instead." << std::endl;
    game::GameSession session(ConfigFrom(options));
    int code = app::HeadlessRunner(session, options, std::nullopt).Run();
    std::cout << session.Summary() << std::endl;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::CommandLine::Parse(argc, argv);
    if (parsed.exit) return parsed.exitCode;
    const app::LaunchOptions& options = *parsed.options;
    // Standard output carries the dump, the progress lines and the summary; the log goes to
    // standard error, and only its warnings and errors.
    spdlog::set_default_logger(spdlog::stderr_color_mt("coinpusher"));
    spdlog::set_level(spdlog::level::warn);
    return options.headless ? RunHeadless(options) : RunStandIn(options);
}
