// What drawing an unchanged label costs through the text cache against shaping and
// rasterising the same label afresh, and the cache's hit ratio over a frame of labels of
// which one (a coin counter) changes every frame. Prints each as a ratio to the fresh
// rasterisation of the same run.
#include "engine/text/TextRenderer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// All three benchmarks build on this one request, so they share its font size and box and their
// times can be divided by each other. Changing a field here moves every ratio.
engine::TextRequest CoinsLabel() {
    engine::TextRequest request;
    request.text = "سکه‌های شما: ۱۲۳";
    request.direction = engine::TextDirection::RightToLeft;
    request.fontSize = 48;
    request.boxWidth = 600;
    request.boxHeight = 120;
    request.vertical = engine::VerticalAlignment::Middle;
    return request;
}

// The cache's counts go out as counters, for the hit-ratio lines.
void ReportCache(benchmark::State& state, const engine::TextRenderer& renderer) {
    const engine::TextCacheStats stats = renderer.cacheStats();
    // These are plain counters, so they come out as totals for the run and not per iteration. The
    // names must match the strings that RatioReporter looks up, since a name it doesn't find reads
    // as 0.
    state.counters["hits"] = static_cast<double>(stats.hits);
    state.counters["misses"] = static_cast<double>(stats.misses);
    state.counters["evictions"] = static_cast<double>(stats.evictions);
}

// The bitmap is created and destroyed inside the loop, so its allocation counts towards the time,
// while setting up the renderer does not. This time is the divisor of every ratio printed in main.
void FreshRender(benchmark::State& state) {
    engine::TextRenderer renderer;
    const engine::TextRequest request = CoinsLabel();
    for (auto _ : state) {
        engine::TextBitmap bitmap = renderer.Render(request);
        benchmark::DoNotOptimize(bitmap.alpha.data());
    }
}
BENCHMARK(FreshRender);

// One renderer lives through the whole loop, so the first draw fills the cache and the later ones
// measure the lookup. The reference is only passed on by address, without copying the bitmap.
void CachedDraw(benchmark::State& state) {
    engine::TextRenderer renderer;
    const engine::TextRequest request = CoinsLabel();
    for (auto _ : state) {
        const engine::TextBitmap& bitmap = renderer.Draw(request);
        benchmark::DoNotOptimize(&bitmap);
    }
    ReportCache(state, renderer);
}
BENCHMARK(CachedDraw);

// Twenty labels a frame, as a panel of the game shows them; the coin counter changes
// every frame, the rest stay.
constexpr int kLabelsPerFrame = 20;

// One iteration is a whole frame of 20 draws, so its time is per frame and not per label. With the
// 19 fixed labels staying cached and the counter missing each time, the hit ratio nears 19/20 =
// 0.95 as the frames add up.
void FrameOfLabels(benchmark::State& state) {
    const std::array<const char*, 4> farsi{"سطح ۵", "جایزه روزانه", "بازی را ادامه دهید؟",
                                           "سکه‌های شما"};
    std::vector<engine::TextRequest> labels;
    for (int i = 0; i < kLabelsPerFrame - 1; ++i) {
        engine::TextRequest request = CoinsLabel();
        // The index makes each text distinct although the four phrases repeat: i = 1 and i = 5
        // both take the second phrase but end in 1 and 5. Without it the labels would share cache
        // entries.
        request.text = fmt::format("{} {}", farsi[static_cast<std::size_t>(i) % farsi.size()], i);
        labels.push_back(request);
    }
    engine::TextRenderer renderer;
    engine::TextRequest counter = CoinsLabel();
    int coins = 0;
    for (auto _ : state) {
        for (const engine::TextRequest& label : labels) benchmark::DoNotOptimize(&renderer.Draw(label));
        // The count only rises while this renderer lives, so no counter text comes back to be
        // found in the cache. The formatting is inside the timed loop and is part of the frame's
        // cost.
        counter.text = fmt::format("Your coins: {}", ++coins);
        benchmark::DoNotOptimize(&renderer.Draw(counter));
    }
    ReportCache(state, renderer);
}
BENCHMARK(FrameOfLabels);

// Prints the usual console table and also keeps each benchmark's figures by name, so that main can
// compare them once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double time = 0.0;
        double hits = 0.0;
        double misses = 0.0;
        double evictions = 0.0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Repetitions also produce aggregate rows such as mean and median, which are skipped
            // here. Of several repetitions under one name, the last overwrites the earlier ones.
            if (run.run_type != Run::RT_Iteration) continue;
            Result& result = results[run.benchmark_name()];
            result.time = run.GetAdjustedRealTime();
            result.hits = Counter(run, "hits");
            result.misses = Counter(run, "misses");
            result.evictions = Counter(run, "evictions");
        }
    }

    std::map<std::string, Result> results;

private:
    static double Counter(const Run& run, const char* name) {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0.0 : found->second.value;
    }
};

void PrintHitRatio(const char* name, const RatioReporter::Result& result) {
    const double draws = result.hits + result.misses;
    // A run without cache counters has 0 draws, and returning here avoids dividing by zero. With
    // 1900 hits and 100 misses the ratio prints as 0.9500.
    if (draws <= 0.0) return;
    fmt::print("hit ratio {}: {:.4f} ({:.0f} hits, {:.0f} misses, {:.0f} evictions)\n", name, result.hits / draws,
               result.hits, result.misses, result.evictions);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto fresh = reporter.results.find("FreshRender");
    // A benchmark filter can leave FreshRender out, and without its time there is nothing to
    // divide by. The other two are looked up separately for the same reason.
    if (fresh == reporter.results.end() || fresh->second.time <= 0.0) return 0;
    const double freshTime = fresh->second.time;
    if (const auto cached = reporter.results.find("CachedDraw"); cached != reporter.results.end()) {
        // Times of 50000 fresh and 100 cached print as a ratio of 0.00200 and 500 cached draws.
        fmt::print("ratio CachedDraw/FreshRender: {:.5f} (a fresh shape and rasterise costs {:.0f} cached draws)\n",
                   cached->second.time / freshTime, freshTime / cached->second.time);
        PrintHitRatio("CachedDraw", cached->second);
    }
    if (const auto frame = reporter.results.find("FrameOfLabels"); frame != reporter.results.end()) {
        fmt::print("ratio FrameOfLabels/FreshRender ({} labels, one changing every frame): {:.2f}\n", kLabelsPerFrame,
                   frame->second.time / freshTime);
        PrintHitRatio("FrameOfLabels", frame->second);
    }
    return 0;
}
