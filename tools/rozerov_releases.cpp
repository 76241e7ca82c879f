// Plays releases of the Rozerov board on the real game, headless, and says how the turns
// ended: the jackpot is filled and played, and each ball is released where a seeded
// generator says, as the script's `rozerov release X` releases it. An ended ball is played
// again for free until the chest score is full; the visit is then left, paid, and a new
// one opened, until the releases are played. Prints the split of the turns' ends (chest
// target, end trigger, rest guard), the pockets taken and the chest points added per turn.
// The same seed prints the same.
//
//   rozerov_releases [--data DIR] [--seed S] [--releases N]
//
// Exits with 1 when the rest guard ended a turn, or a ball was not released or did not
// end its turn, or the board did not open.
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/GameObject.h"
#include "game/foundation/IntVariable.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/ObstacleManager.h"
#include "game/rozerov/Price.h"
#include "game/rozerov/RevirodEndGamePopup.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/scenes/GameSession.h"
#include "game/table/JackpotManager.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

namespace {

using Board = game::Rozerov::RozerovGameManager;

constexpr float kFrame = 1.0f / 60.0f;
// No ball takes this long to end its turn, and no board this long to open or close.
constexpr double kTurnLimit = 60.0;
constexpr double kVisitLimit = 30.0;
// How often a press on the jackpot's play control is tried while the interface comes back.
constexpr double kPressEvery = 0.5;
// After a visit presses come back once the interface has faded in, and popups after 2 s.
constexpr double kInterfaceBack = 2.5;
constexpr const char* kJackpotPlay = "MainInterface/Jackpot/Play";
constexpr const char* kCollect = "RozerovCanvas/EndPopup/Panel/Buttons/Collect";
constexpr const char* kLevelUp = "Popups/LevelUp";
constexpr const char* kLevelUpContinue = "Popups/LevelUp/Panel/Continue";
constexpr const char* kChest = "Popups/ChestCollect";

struct Tally {
    int turns = 0;
    int visits = 0;
    std::map<Board::TurnEnd, int> ends;
    // Turns by the number of pockets their ball took.
    std::map<int, int> pockets;
    long long chestPoints = 0;
};

int PocketsTaken(const Board& board) {
    const game::Rozerov::ObstacleManager* obstacles = board._obstacleManager.Get();
    if (!obstacles) return 0;
    const auto& prices = obstacles->CurrentPrices();
    return static_cast<int>(std::count_if(prices.begin(), prices.end(), [](const auto& price) {
        return price && !price->_active;
    }));
}

double Share(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

class Releases {
public:
    Releases(const std::string& dataDir, std::uint32_t seed) : session_(Config(dataDir, seed)), random_(seed) {
        session_.StartAtGameScene();
    }

    // False, with the reason on the error stream, once something stalls or the guard fires.
    bool Play(int releases) {
        if (!OpenVisit()) return false;
        std::uniform_real_distribution<float> launcher(-1.0f, 1.0f);
        while (tally_.turns < releases) {
            if (!Turn(launcher(random_))) return false;
            if (tally_.turns == releases) break;
            if (!Board::Instance()->IsChestScoreFull()) {
                PlayAgainForFree();
                continue;
            }
            if (!LeaveVisit() || !OpenVisit()) return false;
        }
        return tally_.ends[Board::TurnEnd::Guard] == 0 || Fail("the rest guard ended a turn");
    }

    void Print(std::uint32_t seed) const {
        const int turns = tally_.turns;
        const auto ended = [this](Board::TurnEnd end) {
            const auto found = tally_.ends.find(end);
            return found == tally_.ends.end() ? 0 : found->second;
        };
        fmt::print("seed {}: {} releases over {} visits\n", seed, turns, tally_.visits);
        fmt::print("turns ended by a chest target {} ({:.1f}%), the end trigger {} ({:.1f}%), the rest guard {} ({:.1f}%)\n",
                   ended(Board::TurnEnd::Chest), Share(ended(Board::TurnEnd::Chest), turns), ended(Board::TurnEnd::End),
                   Share(ended(Board::TurnEnd::End), turns), ended(Board::TurnEnd::Guard),
                   Share(ended(Board::TurnEnd::Guard), turns));
        long long pockets = 0;
        for (const auto& [taken, count] : tally_.pockets) pockets += static_cast<long long>(taken) * count;
        fmt::print("pockets taken per turn: mean {:.2f}\n", turns > 0 ? static_cast<double>(pockets) / turns : 0.0);
        for (const auto& [taken, count] : tally_.pockets) {
            fmt::print("  {} pocket{}: {} turn{} ({:.1f}%)\n", taken, taken == 1 ? "" : "s", count, count == 1 ? "" : "s",
                       Share(count, turns));
        }
        fmt::print("chest points per turn: mean {:.1f}\n",
                   turns > 0 ? static_cast<double>(tally_.chestPoints) / turns : 0.0);
        fmt::print("rest guard: {}\n", ended(Board::TurnEnd::Guard));
    }

private:
    static game::GameConfig Config(const std::string& dataDir, std::uint32_t seed) {
        game::GameConfig config;
        config.dataDir = dataDir;
        config.inMemorySettings = true;
        config.seed = seed;
        return config;
    }

    static bool Fail(const std::string& why) {
        fmt::print(stderr, "rozerov_releases: {}\n", why);
        return false;
    }

    static bool BoardWaits() {
        const Board* board = Board::Instance();
        return board && board->state() == Board::State::Waiting && board->_handle;
    }

    static bool NoVisit() {
        const game::JackpotManager* jackpot = game::JackpotManager::Instance();
        return !Board::Instance() && jackpot && jackpot->State() == game::JackpotManager::MiniGameState::None;
    }

    // Runs frames until `done` holds, for at most `seconds`; whether it held.
    template <class Done>
    bool RunUntil(double seconds, Done done) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) return true;
            session_.Frame(kFrame);
        }
        return done();
    }

    // Fills the jackpot and presses its play control as the player would, once the
    // interface takes presses again, until the board waits for its first ball. The
    // experience won on the last visit may bring the level-up popup, which is closed, and the
    // chest of the tier it reached, which is collected.
    bool OpenVisit() {
        game::JackpotManager* jackpot = game::JackpotManager::Instance();
        if (!jackpot || !jackpot->_jackpotFilledValue || !jackpot->_jackpotRequierdAmountToUnlock) {
            return Fail("the game scene has no jackpot");
        }
        jackpot->_jackpotFilledValue->NewValue(jackpot->_jackpotRequierdAmountToUnlock->RuntimeValue());
        double sincePress = kPressEvery;
        const bool opened = RunUntil(kVisitLimit, [&] {
            sincePress += kFrame;
            if (sincePress >= kPressEvery && jackpot->State() == game::JackpotManager::MiniGameState::None) {
                sincePress = 0.0;
                if (engine::GameObject::Find(kLevelUp)) session_.Click(kLevelUpContinue);
                // The chest of the tier reached: the back key collects it.
                if (engine::GameObject::Find(kChest)) session_.BackKey();
                session_.Click(kJackpotPlay);
            }
            return BoardWaits();
        });
        if (!opened) return Fail(fmt::format("the board did not open within {} s", kVisitLimit));
        ++tally_.visits;
        return true;
    }

    // Collects, and waits for the interface to come back as the player would.
    bool LeaveVisit() {
        session_.Click(kCollect);
        if (!RunUntil(kVisitLimit, NoVisit)) return Fail(fmt::format("the board did not close within {} s", kVisitLimit));
        RunUntil(kInterfaceBack, [] { return false; });
        return true;
    }

    // The end popup goes as its play-again leaves it, without the price or the ad.
    static void PlayAgainForFree() {
        if (game::Rozerov::RevirodEndGamePopup* popup = Board::Instance()->_endGamePopup.Get()) {
            popup->gameObject().SetActive(false);
        }
        Board::RestartTheGame();
    }

    // Releases one ball at `target` and lets it end its turn.
    bool Turn(float target) {
        const int scoreBefore = Board::Instance()->chestScore();
        std::string error;
        app::ScriptPlayer player(session_, app::Script::Parse(fmt::format("rozerov release {}\n", target), error),
                                 {[](const std::string&) { return false; }, [](bool) {}});
        double elapsed = 0.0;
        for (player.Update(elapsed); !player.Done(elapsed); player.Update(elapsed)) {
            session_.Frame(kFrame);
            elapsed += kFrame;
        }
        if (Board::Instance()->state() != Board::State::Falling) {
            return Fail(fmt::format("release {}: the ball at {} was not released", tally_.turns + 1, target));
        }
        if (!RunUntil(kTurnLimit, [] { return Board::Instance()->state() == Board::State::Ended; })) {
            return Fail(fmt::format("release {}: the turn did not end within {} s", tally_.turns + 1, kTurnLimit));
        }
        const Board& board = *Board::Instance();
        ++tally_.turns;
        ++tally_.ends[board.lastTurn()];
        ++tally_.pockets[PocketsTaken(board)];
        tally_.chestPoints += board.chestScore() - scoreBefore;
        return true;
    }

    game::GameSession session_;
    std::mt19937 random_;
    Tally tally_;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays Rozerov releases on the real game and prints how the turns ended"};
    std::string dataDir = COINPUSHER_DATA_DIR;
    std::uint32_t seed = 1;
    int releases = 300;
    cli.add_option("--data", dataDir, "The game's data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", seed, "Seeds the launcher places and the game");
    cli.add_option("--releases", releases, "Balls to release")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);
    // Standard output carries the figures; the log goes to standard error, and only its
    // warnings and errors.
    spdlog::set_default_logger(spdlog::stderr_color_mt("rozerov_releases"));
    spdlog::set_level(spdlog::level::warn);

    Releases run(dataDir, seed);
    const bool sound = run.Play(releases);
    run.Print(seed);
    return sound ? 0 : 1;
}
