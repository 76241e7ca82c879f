// What drawing costs: the windowed game on a full table (Xvfb's software renderer where no
// GPU is at hand) against the same frames headless, and the interface pass with a HUD that
// does not change against an empty pass, both measured in the same run.
//
// The windowed half needs a display: run it as `xvfb-run -a bench_render` on a server.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/scenes/GameSession.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Autoplay this long first, so the table holds the pile a player builds up.
constexpr int kWarmupFrames = 20 * 60;
constexpr int kMeasuredFrames = 600;
constexpr glm::ivec2 kWindow{540, 960};
constexpr int kHudLabels = 10;
constexpr int kHudImages = 10;
constexpr int kPassBlocks = 10;
constexpr int kPassesPerBlock = 50;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    return x11 && *x11;
}

struct GameFrames {
    double secondsPerFrame = 0.0;
    int drawnObjects = 0;
};

// kMeasuredFrames of the autoplayed game after the warm-up, with or without a window that
// draws each one. The frames are the same either way: headless time and one seed.
GameFrames PlayFrames(bool windowed) {
    game::GameConfig config;
    config.dataDir = COINPUSHER_DATA_DIR;
    config.inMemorySettings = true;
    game::GameSession session(config);
    engine::Renderer* renderer = nullptr;
    if (windowed) {
        std::string error;
        auto window = engine::SdlGlWindow::Open("bench_render", kWindow, true, error);
        auto made = window ? engine::Renderer::ForWindow(std::move(window), error) : nullptr;
        if (!made) {
            fmt::print("no window: {}\n", error);
            return {};
        }
        renderer = &session.runtime().AddModule(std::move(made));
    }
    session.StartAtGameScene();
    session.SetAutoplay(true);
    for (int frame = 0; frame < kWarmupFrames; ++frame) session.Frame(kFrameSeconds);
    const auto started = Clock::now();
    for (int frame = 0; frame < kMeasuredFrames; ++frame) session.Frame(kFrameSeconds);
    if (renderer) renderer->Finish();
    GameFrames result{Seconds(Clock::now() - started) / kMeasuredFrames, 0};
    if (renderer) result.drawnObjects = renderer->scene().drawnObjects();
    return result;
}

void MeasureGame() {
    if (!HasDisplay()) {
        fmt::print("windowed game: skipped, no display (run under xvfb-run -a)\n");
        return;
    }
    const GameFrames headless = PlayFrames(false);
    const GameFrames windowed = PlayFrames(true);
    if (windowed.secondsPerFrame <= 0.0) return;
    fmt::print("game frame, full table ({} objects drawn), {} frames after {} s of autoplay:\n", windowed.drawnObjects,
               kMeasuredFrames, kWarmupFrames / 60);
    fmt::print("  headless {:.3f} ms, windowed {:.3f} ms\n", headless.secondsPerFrame * 1e3,
               windowed.secondsPerFrame * 1e3);
    fmt::print("ratio windowed/headless: {:.3f}; drawing's share of a windowed frame: {:.1f}%\n",
               windowed.secondsPerFrame / headless.secondsPerFrame,
               100.0 * (windowed.secondsPerFrame - headless.secondsPerFrame) / windowed.secondsPerFrame);
}

engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A game screen's HUD: counters, icons and buttons down both sides.
engine::GameObject& MakeHud() {
    engine::GameObject& canvas = engine::GameObject::Create("Hud");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < kHudImages; ++i) {
        const glm::vec2 at{i % 2 == 0 ? -420.0f : 420.0f, 840.0f - 170.0f * static_cast<float>(i / 2)};
        Rect(canvas, "Icon" + std::to_string(i), at, {160, 120}).gameObject().AddComponent<engine::Image>().SetColor(
            {0.2f, 0.3f, 0.6f, 0.8f});
    }
    for (int i = 0; i < kHudLabels; ++i) {
        const glm::vec2 at{i % 2 == 0 ? -300.0f : 300.0f, 840.0f - 170.0f * static_cast<float>(i / 2)};
        auto& text = Rect(canvas, "Label" + std::to_string(i), at, {360, 100}).gameObject().AddComponent<engine::RtlText>();
        text.SetText(fmt::format("Coins {}", 1200 + 37 * i));
        text.SetFontSize(56.0f);
    }
    return canvas;
}

double TimePasses(engine::Renderer& renderer) {
    const auto started = Clock::now();
    for (int pass = 0; pass < kPassesPerBlock; ++pass) renderer.DrawFrame();
    renderer.Finish();
    return Seconds(Clock::now() - started);
}

void MeasureInterface() {
    engine::Runtime runtime;
    runtime.AddModule(std::make_unique<engine::InputSystem>(engine::Canvas::kReferenceResolution));
    std::string error;
    auto made = engine::Renderer::Offscreen(kWindow, error);
    if (!made) {
        fmt::print("interface pass: skipped, {}\n", error);
        return;
    }
    engine::Renderer& renderer = runtime.AddModule(std::move(made));
    engine::GameObject& hud = MakeHud();
    renderer.DrawFrame();  // the labels' first rasterisation and upload are not what is measured
    double withHud = 0.0;
    double empty = 0.0;
    // Alternating blocks, so a drift of the machine falls on both alike.
    for (int block = 0; block < kPassBlocks; ++block) {
        hud.SetActive(true);
        withHud += TimePasses(renderer);
        hud.SetActive(false);
        empty += TimePasses(renderer);
    }
    const int passes = kPassBlocks * kPassesPerBlock;
    fmt::print("interface pass, {} labels and {} images unchanged, frames of {}x{} offscreen:\n", kHudLabels, kHudImages,
               kWindow.x, kWindow.y);
    fmt::print("  with the HUD {:.3f} ms, empty {:.3f} ms\n", withHud / passes * 1e3, empty / passes * 1e3);
    fmt::print("ratio hud/empty: {:.3f}\n", withHud / empty);
    const engine::TextCacheStats text = renderer.interface().text().cacheStats();
    const engine::TextTextureCache& textures = renderer.interface().textTextures();
    const auto lookups = textures.hits() + textures.uploads();
    fmt::print("text cache hit ratio: bitmaps {:.4f}, textures {:.4f} ({} uploads in {} label draws)\n", text.hitRatio(),
               lookups ? static_cast<double>(textures.hits()) / static_cast<double>(lookups) : 0.0, textures.uploads(),
               lookups);
}

}  // namespace

int main() {
    MeasureGame();
    MeasureInterface();
    return 0;
}
