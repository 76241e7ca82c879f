// What the interface pass and Camera::main cost per frame now that they keep what did not
// change, against what they did before in the same run: laying out every canvas every
// frame, and walking every scene for the main camera on every call.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "bench/common/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Together with the canvas and the column this makes 1 + 1 + 8 + 240 = 250 rectangles for a full
// layout pass.
constexpr int kPanels = 8;
constexpr int kCellsPerPanel = 30;
constexpr int kSceneObjects = 2000;

// A canvas of kPanels panels in a column, each a grid of kCellsPerPanel cells: a shop
// screen's worth of rectangles.
struct Interface {
    // Declared first so that it exists before the constructor's body creates objects, which it
    // does through static calls that are not handed a runtime.
    engine::Runtime runtime;
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* firstCell = nullptr;

    Interface() {
        runtime.AddModule(std::make_unique<engine::InputSystem>(engine::Canvas::kReferenceResolution));
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        canvas = &root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        engine::GameObject& column = engine::GameObject::Create("Column", &root);
        auto& columnRect = column.AddComponent<engine::RectTransform>();
        // Anchored to opposite corners with no extra size, the column covers the whole canvas.
        columnRect.SetAnchors({0, 0}, {1, 1});
        columnRect.SetSizeDelta({0, 0});
        column.AddComponent<engine::VerticalLayoutGroup>().SetChildControlWidth(true);
        for (int p = 0; p < kPanels; ++p) {
            engine::GameObject& panel = engine::GameObject::Create("Panel" + std::to_string(p), &column);
            // Leaving gaps aside, ten cells of width 100 fit into 1080, so thirty fill three rows,
            // 210 of the 230 in height.
            panel.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 230});
            panel.AddComponent<engine::GridLayoutGroup>().SetCellSize({100, 70});
            for (int c = 0; c < kCellsPerPanel; ++c) {
                engine::GameObject& cell = engine::GameObject::Create("Cell" + std::to_string(c), &panel);
                auto& rect = cell.AddComponent<engine::RectTransform>();
                // Kept for LayoutOneChangePerFrame, which resizes this one cell.
                if (!firstCell) firstCell = &rect;
            }
        }
        // The layout is brought up to date here, outside the timed loops, so LayoutUnchanged does
        // not measure the first full pass.
        engine::LayoutRebuilder::RebuildAll();
        engine::LayoutRebuilder::RebuildAll();
    }
};

// The baseline for both layout ratios: it forces the pass from the root canvas although nothing
// has changed.
void LayoutEveryFrame(benchmark::State& state) {
    Interface ui;
    for (auto _ : state) {
        engine::LayoutRebuilder::ForceRebuild(*ui.canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LayoutEveryFrame);

// Nothing touches the interface between the calls, so this times what a frame costs when there is
// nothing to lay out again.
void LayoutUnchanged(benchmark::State& state) {
    Interface ui;
    for (auto _ : state) {
        engine::LayoutRebuilder::RebuildAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LayoutUnchanged);

// One cell changes size every frame: the worst case, a full pass each frame.
void LayoutOneChangePerFrame(benchmark::State& state) {
    Interface ui;
    bool wide = false;
    for (auto _ : state) {
        // The width swings between 120 and 100, so each write differs from the one before. A fixed
        // width would be a change only once, and later passes would measure the unchanged case.
        wide = !wide;
        ui.firstCell->SetSizeDelta({wide ? 120.0f : 100.0f, 70.0f});
        engine::LayoutRebuilder::RebuildAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LayoutOneChangePerFrame);

// A loaded scene of kSceneObjects objects with the main camera among the last.
struct World {
    engine::Runtime runtime;

    World() {
        runtime.AddModule(std::make_unique<engine::InputSystem>(engine::Canvas::kReferenceResolution));
        runtime.scenes().Register(0, "MainGame", [](engine::Scene& scene) {
            for (int i = 0; i < kSceneObjects; ++i) scene.CreateObject("Coin" + std::to_string(i));
            // Created after all the coins, so a scan in creation order has to pass 2000 objects
            // before it meets the camera.
            engine::GameObject& camera = scene.CreateObject("Main Camera");
            camera.SetTag(engine::Camera::kMainCameraTag);
            camera.AddComponent<engine::Camera>();
        });
        runtime.scenes().Load(0, engine::LoadSceneMode::Single, false);
        // One frame runs after the load, so the timed loops start on a scene that is past its
        // first frame.
        runtime.Frame(1.0f / 60.0f);
    }
};

// What Camera::main did on every call before it kept its answer.
engine::Camera* ScanForMainCamera(engine::SceneSystem& scenes) {
    // The persistent scene goes to the end of the list, so a main camera in a loaded scene wins
    // over one there.
    std::vector<engine::Scene*> searched = scenes.Loaded();
    searched.push_back(&scenes.Persistent());
    for (engine::Scene* scene : searched) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (engine::Camera* camera : root->GetComponentsInChildren<engine::Camera>()) {
                // Both conditions must hold: a tagged camera that is disabled or on an inactive
                // object is passed over and the search goes on. With no match at all the result is
                // null.
                if (camera->IsActiveAndEnabled() && camera->gameObject().CompareTag(engine::Camera::kMainCameraTag)) {
                    return camera;
                }
            }
        }
    }
    return nullptr;
}

void CameraMainScan(benchmark::State& state) {
    World world;
    // Marking the pointer as used keeps the compiler from dropping a search whose result nobody
    // reads.
    for (auto _ : state) benchmark::DoNotOptimize(ScanForMainCamera(world.runtime.scenes()));
}
BENCHMARK(CameraMainScan);

void CameraMainKept(benchmark::State& state) {
    // The timed call does not name this world, but the camera it looks up lives in it, so it must
    // stay alive for the whole loop.
    World world;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::main());
}
BENCHMARK(CameraMainKept);

using bench::RatioReporter;

// Prints nothing when either benchmark was filtered out or the baseline has no time to divide by.
// A ratio below 1 means cheaper than the baseline: 5 ns against 1000 ns shows as 0.0050, which is
// why four decimals are kept.
void PrintRatio(const RatioReporter& reporter, const char* name, const char* baseline) {
    const auto found = reporter.times.find(name);
    const auto base = reporter.times.find(baseline);
    if (found == reporter.times.end() || base == reporter.times.end() || base->second <= 0.0) return;
    fmt::print("ratio {}/{}: {:.4f}\n", name, baseline, found->second / base->second);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter collects the times during this call, so the ratios can only be printed after
    // it.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fmt::print("{} panels of {} cells; {} scene objects\n", kPanels, kCellsPerPanel, kSceneObjects);
    // The names are looked up as text and must match the functions registered above; a renamed
    // benchmark would silently lose its ratio.
    PrintRatio(reporter, "LayoutUnchanged", "LayoutEveryFrame");
    PrintRatio(reporter, "LayoutOneChangePerFrame", "LayoutEveryFrame");
    PrintRatio(reporter, "CameraMainKept", "CameraMainScan");
    return 0;
}
