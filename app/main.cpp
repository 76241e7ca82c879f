#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "app/WindowRunner.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGlWindow.h"
#include "game/scenes/GameSession.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <iostream>

namespace {

// How long the stand-in run lasts when a window cannot be shown.
constexpr double kStandInSeconds = 60.0;
constexpr const char* kWindowTitle = "coinpusher";
// Another running game holds the save folder (the settings store logged which).
constexpr int kExitSaveFolderInUse = 3;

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
    config.language = options.language;
    config.clockUrl = options.clockUrl;
    // Nobody answers the start-up's panels in a headless run: by default it plays as a guest.
    const std::string account = options.account.empty() ? (options.headless ? "guest" : "none") : options.account;
    if (account == "guest") config.accountAnswer = game::AccountStatus::Guest;
    if (account == "google") config.accountAnswer = game::AccountStatus::Google;
    // The first-run popups too: always headless, in a window when the sign-in is answered.
    config.answerPanels = options.headless || account != "none";
    return config;
}

// A second game on one save folder would overwrite the first one's progress; it stops before
// any scene loads.
bool SaveFolderInUse(game::GameSession& session) {
    auto* settings = session.runtime().FindModule<engine::SettingsModule>();
    const auto* store = settings ? dynamic_cast<const engine::SqliteSettingsStore*>(&settings->store()) : nullptr;
    return store && store->folderInUse();
}

// Exit code 2 with `error` set when the script cannot be read.
bool LoadScript(const app::LaunchOptions& options, std::optional<app::Script>& script) {
    if (options.scriptPath.empty()) return true;
    std::string error;
    script = app::Script::Load(options.scriptPath, error);
    if (!script) std::cerr << "coinpusher: " << error << '\n';
    return script.has_value();
}

int RunHeadless(const app::LaunchOptions& options) {
    std::optional<app::Script> script;
    if (!LoadScript(options, script)) return 2;
    game::GameSession session(ConfigFrom(options));
    if (SaveFolderInUse(session)) return kExitSaveFolderInUse;
    return app::HeadlessRunner(session, options, std::move(script)).Run();
}

// Where no window can be shown, the windowed start says why and plays its script headless,
// or without one a short headless autoplay.
int RunStandIn(app::LaunchOptions options, const std::string& reason) {
    options.headless = true;
    if (!options.scriptPath.empty()) {
        std::cout << reason << ": playing the script headless instead." << std::endl;
        return RunHeadless(options);
    }
    options.autoplay = true;
    options.progress = false;
    options.screenshotPath.clear();
    if (!options.secondsGiven) options.seconds = kStandInSeconds;
    std::cout << reason << ": playing a " << options.seconds << "-second headless autoplay instead." << std::endl;
    game::GameSession session(ConfigFrom(options));
    if (SaveFolderInUse(session)) return kExitSaveFolderInUse;
    int code = app::HeadlessRunner(session, options, std::nullopt).Run();
    std::cout << session.Summary() << std::endl;
    return code;
}

int RunWindowed(const app::LaunchOptions& options) {
    if (!HasDisplay()) return RunStandIn(options, "No display found");
    std::optional<app::Script> script;
    if (!LoadScript(options, script)) return 2;
    std::string error;
    auto window = engine::SdlGlWindow::Open(kWindowTitle, {options.windowWidth, options.windowHeight}, true, error);
    std::unique_ptr<engine::Renderer> renderer = window ? engine::Renderer::ForWindow(std::move(window), error) : nullptr;
    if (!renderer) return RunStandIn(options, "No game window (" + error + ")");
    game::GameConfig config = ConfigFrom(options);
    config.windowed = true;
    game::GameSession session(config);
    if (SaveFolderInUse(session)) return kExitSaveFolderInUse;
    engine::Renderer& added = session.runtime().AddModule(std::move(renderer));
    return app::WindowRunner(session, options, std::move(script), added).Run();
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
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}
