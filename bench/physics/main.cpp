// Step times and pile quality of the coin table in each physics world, in one run.
// `bench_physics b` or `bench_physics c` runs one world alone.
#include "BareTableWorld.h"
#include "StockTableWorld.h"
#include "TableScenario.h"

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <vector>

namespace {

void RunOne(bench::TableWorld& world, const bench::TableLayout& layout, std::vector<bench::ScenarioReport>& reports) {
    reports.push_back(bench::RunTableScenario(world, layout, bench::ScenarioOptions{}));
    fmt::print("ran {} in {:.1f} s\n", reports.back().world, reports.back().wallSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view only = argc > 1 ? argv[1] : "";
    const bench::TableLayout layout;
    std::vector<bench::ScenarioReport> reports;
    if (only.empty() || only == "c") {
        bench::StockTableWorld stock(layout);
        RunOne(stock, layout, reports);
    }
    if (only.empty() || only == "b") {
        bench::BareTableWorld bare(layout);
        RunOne(bare, layout, reports);
    }
    bench::PrintReports(reports, 0);
    return 0;
}
