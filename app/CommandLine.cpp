/*
 * Turns the argument list into a LaunchOptions, or into an exit code when the program should stop
 * at once. Options are bound either to fields of that struct or to local strings that need
 * converting, and CLI11 fills them during the one parse call. Validators refuse bad text before it
 * is stored, so the steps after the parse convert only text that has passed its check. A help
 * request prints to standard output and gives code 0, while a parse error becomes one line on
 * standard error and gives code 2.
 */
#include "app/CommandLine.h"

#include "app/Script.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace app {
namespace {
// Each side of the window, in pixels: smaller is unusable, larger no display shows.
constexpr int kMinWindowSide = 16;
constexpr int kMaxWindowSide = 8192;
// Characters of CLI11's message kept, which may quote a whole argument.
constexpr std::size_t kMaxErrorLength = 160;
// Longer than any real address; what is longer is a mistake, not a service.
constexpr std::size_t kMaxUrlLength = 2048;

// from_chars skips no spaces and takes no '+', and the end test refuses leftovers: "540" gives
// 540, while "540px", an empty text and a number too large for int give nothing.
std::optional<int> ParseWindowSide(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
    return value;
}

// "540x960" as width and height.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    // Splits at the first 'x': "540x960" has it at index 3, which leaves "540" and "960". For
    // "540x960x2" the second part is "960x2", which ParseWindowSide refuses.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    auto width = ParseWindowSide(text.substr(0, cross));
    auto height = ParseWindowSide(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}
}  // namespace

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    LaunchOptions options;
    CLI::App cli{"coinpusher: a coin-pusher table game"};
    cli.add_flag("--headless", options.headless, "Run without window or sound");
    cli.add_option("--seconds", options.seconds, "Simulated seconds to run (headless)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // An empty string accepts the text; anything else is the reason CLI11 reports.
                // Sharing the script's parser holds --seconds to the same range as a script's
                // wait.
                if (Script::ParseSeconds(text)) return std::string();
                return fmt::format("a number of seconds from 0 to {}", Script::kMaxSeconds);
            },
            "SECONDS"));
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--script", options.scriptPath, "Play the script of commands in FILE")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump-state", options.dumpStatePath, "Write the final state as JSON to FILE, or - for stdout");
    cli.add_option("--data", options.dataDir, "The game's data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--save-dir", options.saveDir, "Folder of the player's saved settings");
    cli.add_option("--edition", options.edition, "Store edition")
        ->check(CLI::IsMember({"googleplay", "cafebazaar"}));
    // CLI11 keeps a reference to this string and to `window`, so both must live until the parse
    // below has run.
    std::string language;
    cli.add_option("--lang", language, "Language of the game, kept for the next starts too")
        ->check(CLI::IsMember({"en", "fa"}));
    cli.add_option("--account", options.account,
                   "How the sign-in panel is answered: guest, google, or none to leave it to the player or the "
                   "script (default: guest headless, none in a window)")
        ->check(CLI::IsMember({"guest", "google", "none"}));
    cli.add_option("--clock-url", options.clockUrl, "The world-clock service for this run (http or https)")
        ->check(CLI::Validator(
            [](std::string& text) {
                const bool web = text.starts_with("http://") || text.starts_with("https://");
                return web && text.size() <= kMaxUrlLength ? std::string()
                                                           : fmt::format("an http:// or https:// address of at most "
                                                                         "{} characters",
                                                                         kMaxUrlLength);
            },
            "URL"));
    cli.add_flag("--autoplay", options.autoplay, "A simple player taps the table");
    cli.add_flag("--autoplay-offers", options.autoplayOffers,
                 "Autoplay that also presses every ad button shown (offers, doubles, re-rolls)");
    cli.add_flag("--progress", options.progress, "Print a line per simulated minute");
    std::string window;
    cli.add_option("--window", window, "Window size in pixels, WxH (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The same parser reads the text again after the parse, so a size accepted here is
                // sure to convert there.
                return ParseWindowSize(text) ? std::string()
                                             : fmt::format("a window size is WxH, each side {} to {} pixels",
                                                           kMinWindowSide, kMaxWindowSide);
            },
            "WxH"));
    cli.add_option("--screenshot", options.screenshotPath, "Save the last frame of the run as PNG to FILE");

    try {
        // Throws for --help as well as for bad arguments. CallForHelp derives from ParseError, so
        // its handler has to stay first, or help would end with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return {std::nullopt, 0, true};
    } catch (const CLI::ParseError& error) {
        // One short line, whatever CLI11 would have printed and whatever the argument held.
        std::cerr << "coinpusher: " << Script::Quote(error.what(), kMaxErrorLength) << " (see --help)\n";
        return {std::nullopt, 2, true};
    }
    // Tells an explicit `--seconds 10` from the default of 10; HeadlessRunner extends a scripted
    // run only for the former.
    options.secondsGiven = cli.count("--seconds") > 0;
    // The member check admits only "en" and "fa", so what is not "fa" is English. Without --lang
    // the field stays empty.
    if (!language.empty()) options.language = language == "fa" ? "Farsi" : "English";
    // Without --window the text is empty and gives nothing, so the default 540 by 960 stays.
    if (auto size = ParseWindowSize(window)) std::tie(options.windowWidth, options.windowHeight) = *size;
    return {options, 0, false};
}

}  // namespace app
