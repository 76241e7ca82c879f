// What the Rozerov board costs the game: (a) a frame of normal play on the full table (the
// game scene with the autoplayer tapping) against (b) a frame with the board open over the
// frozen table, balls released one after another and each played again once it ends; and
// the 2D world's fixed step with the board loaded and a ball falling against the same
// session's 2D world before the board was loaded. Medians, printed as ratios of the same run.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/foundation/IntVariable.h"
#include "game/rozerov/RevirodEndGamePopup.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/scenes/GameSession.h"
#include "game/table/JackpotManager.h"

#include "bench/common/GameConfigs.h"
#include "bench/common/Samples.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Board = game::Rozerov::RozerovGameManager;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFixedStep = 0.02f;
// The pile and the autoplayer settle into play, and the board into its first ball.
constexpr int kWarmUpFrames = 300;
constexpr int kTimedFrames = 1800;
// An empty world's step is too short for the clock alone: steps are timed in blocks.
constexpr int kStepsPerBlock = 20;
constexpr int kStepBlocks = 1000;
// Loading the board takes a few frames; no more than this.
constexpr int kOpenFrames = 600;
constexpr const char* kJackpotPlay = "MainInterface/Jackpot/Play";

template <class Work>
double MicrosecondsOf(Work work) {
    const auto started = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - started).count();
}

// A ball that waits is released, one that ended is played again for free (the end popup
// going as its play-again leaves it).
void KeepABallFalling() {
    Board* board = Board::Instance();
    if (!board) return;
    if (board->state() == Board::State::Waiting) board->Play();
    if (board->state() != Board::State::Ended) return;
    if (game::Rozerov::RevirodEndGamePopup* popup = board->_endGamePopup.Get()) popup->gameObject().SetActive(false);
    Board::RestartTheGame();
    board->Play();
}

class BoardSession {
public:
    BoardSession() : session_(bench::InMemoryGame()) {
        session_.StartAtGameScene();
        world_ = session_.runtime().FindModule<engine::PhysicsWorld2D>();
    }

    std::vector<double> TableFrames() {
        session_.SetAutoplay(true);
        return Frames([] {});
    }

    std::vector<double> Steps() {
        std::vector<double> perStep;
        while (static_cast<int>(perStep.size()) < kStepBlocks) {
            KeepABallFalling();
            const bool falling = Falling();
            const double block = MicrosecondsOf([this] {
                for (int step = 0; step < kStepsPerBlock; ++step) world_->FixedStep(kFixedStep);
            });
            // Without a board nothing ends a block; with one, a block in which the ball ended
            // its turn timed a frozen ball for part of it.
            if (!Board::Instance() || (falling && Falling())) perStep.push_back(block / kStepsPerBlock);
        }
        return perStep;
    }

    // The jackpot filled and its play control pressed, without the autoplayer.
    bool OpenBoard() {
        session_.SetAutoplay(false);
        game::JackpotManager* jackpot = game::JackpotManager::Instance();
        if (!jackpot || !jackpot->_jackpotFilledValue || !jackpot->_jackpotRequierdAmountToUnlock) return false;
        jackpot->_jackpotFilledValue->NewValue(jackpot->_jackpotRequierdAmountToUnlock->RuntimeValue());
        session_.Frame(kFrame);
        if (!session_.Click(kJackpotPlay)) return false;
        for (int frame = 0; frame < kOpenFrames && !Board::Instance(); ++frame) session_.Frame(kFrame);
        return Board::Instance() != nullptr;
    }

    std::vector<double> BoardFrames() { return Frames(KeepABallFalling); }

private:
    static bool Falling() { return Board::Instance() && Board::Instance()->state() == Board::State::Falling; }

    template <class EachFrame>
    std::vector<double> Frames(EachFrame eachFrame) {
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            eachFrame();
            session_.Frame(kFrame);
        }
        std::vector<double> ms;
        ms.reserve(kTimedFrames);
        for (int frame = 0; frame < kTimedFrames; ++frame) {
            eachFrame();
            ms.push_back(MicrosecondsOf([this] { session_.Frame(kFrame); }) / 1000.0);
        }
        return ms;
    }

    game::GameSession session_;
    engine::PhysicsWorld2D* world_ = nullptr;
};

}  // namespace

int main() {
    spdlog::set_level(spdlog::level::err);
    BoardSession session;
    const double table = bench::Median(session.TableFrames());
    const double emptyStep = bench::Median(session.Steps());
    if (!session.OpenBoard()) {
        fmt::print(stderr, "bench_rozerov: the board did not open\n");
        return 1;
    }
    const double board = bench::Median(session.BoardFrames());
    const double boardStep = bench::Median(session.Steps());
    fmt::print("frame, (a) table play with autoplay taps: {:.3f} ms median\n", table);
    fmt::print("frame, (b) the board open over the frozen table, a ball falling: {:.3f} ms median\n", board);
    fmt::print("ratio (b)/(a): {:.3f}\n", table > 0.0 ? board / table : 0.0);
    fmt::print("2D step, empty world (before the board): {:.3f} us median\n", emptyStep);
    fmt::print("2D step, the board with a ball falling: {:.3f} us median\n", boardStep);
    fmt::print("ratio board step / empty step: {:.2f}\n", emptyStep > 0.0 ? boardStep / emptyStep : 0.0);
    return 0;
}
