#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    LaunchOptions options;
    CLI::App cli{"coinpusher: a coin-pusher table game"};
    cli.add_flag("--headless", options.headless, "Run without window or sound");
    cli.add_option("--seconds", options.seconds, "Simulated seconds to run (headless)")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--script", options.scriptPath, "Script of wait/tap/click/key/background/foreground/dump lines")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump-state", options.dumpStatePath, "Write the final state as JSON to FILE, or - for stdout");
    cli.add_option("--data", options.dataDir, "The game's data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--save-dir", options.saveDir, "Folder of the player's saved settings");
    cli.add_option("--edition", options.edition, "Store edition")
        ->check(CLI::IsMember({"googleplay", "cafebazaar"}));
    cli.add_flag("--autoplay", options.autoplay, "A simple player taps the table");
    cli.add_flag("--progress", options.progress, "Print a line per simulated minute");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return {std::nullopt, 0, true};
    } catch (const CLI::ParseError& error) {
        // One line, whatever CLI11 would have printed.
        std::cerr << "coinpusher: " << error.what() << " (see --help)\n";
        return {std::nullopt, 2, true};
    }
    options.secondsGiven = cli.count("--seconds") > 0;
    return {options, 0, false};
}

}  // namespace app
