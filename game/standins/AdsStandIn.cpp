/*
 * Plays the part of an ad network by ending a rewarded video with a preset answer. A caller hands
 * over its callbacks with SetVideoCallbacks and then calls ShowAd. That call either fails at once
 * or starts a routine that ends the video a frame later, and both ways go through Finish, which
 * runs the one callback matching the answer. Finish also empties the stored callbacks, so they
 * must be set again before the next video.
 */
#include "game/standins/AdsStandIn.h"

#include "engine/core/Debugger.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace game {

namespace {
// Indexed by the value of Answer, so the order must match the enum: "fail" at index 2 is
// Answer::Fail. ParseAnswer and AnswerName both rely on it.
constexpr std::array<std::string_view, 4> kAnswerNames = {"none", "complete", "fail", "cancel"};
}  // namespace

void AdsStandIn::Awake() { engine::Services::Register<IAds>(*this); }

void AdsStandIn::OnDestroy() { engine::Services::Unregister<IAds>(*this); }

bool AdsStandIn::IsThereAnyVideo(AdsType type) {
    const bool ready = type == AdsType::rewarded && _answer != Answer::None;
    engine::Debugger::Log(fmt::format("Ads stand-in: IsThereAnyVideo({}) -> {}", static_cast<int>(type), ready ? "yes" : "no"));
    return ready;
}

void AdsStandIn::SetVideoCallbacks(engine::Action<> completed, engine::Action<> failed, engine::Action<> cancelled) {
    _completed = std::move(completed);
    _failed = std::move(failed);
    _cancelled = std::move(cancelled);
}

void AdsStandIn::ShowAd(AdsType type, int unit) {
    if (!IsThereAnyVideo(type)) {
        engine::Log::Info("Ads stand-in: ShowAd({}, {}) failed, no ad on this platform", static_cast<int>(type), unit);
        // This runs the failure callback before ShowAd returns, unlike the ready path below.
        Finish(Answer::Fail);
        return;
    }
    engine::Log::Info("Ads stand-in: ShowAd({}, {}) ends as '{}'", static_cast<int>(type), unit, AnswerName(_answer));
    // The answer is passed by value, so a SetAnswer call made before the next frame does not
    // change how this video ends.
    StartRoutine(FinishNextFrame(_answer));
}

void AdsStandIn::ShowDeactivityAd(engine::Action<>, engine::Action<>) {
    engine::Log::Info("Ads stand-in: ShowDeactivityAd, no ad on this platform");
}

engine::Routine AdsStandIn::FinishNextFrame(Answer answer) {
    co_await engine::NextFrame();
    Finish(answer);
}

// The callbacks are taken before the call, so a callback may ask for the next video.
void AdsStandIn::Finish(Answer answer) {
    // All three are taken, not just the one to be run, so nothing from this video is left for the
    // next.
    engine::Action<> completed = std::exchange(_completed, {});
    engine::Action<> failed = std::exchange(_failed, {});
    engine::Action<> cancelled = std::exchange(_cancelled, {});
    switch (answer) {
        case Answer::Complete: completed(); break;
        case Answer::Cancel: cancelled(); break;
        case Answer::None:
        case Answer::Fail: failed(); break;
    }
}

std::optional<AdsStandIn::Answer> AdsStandIn::ParseAnswer(std::string_view word) {
    for (std::size_t i = 0; i < kAnswerNames.size(); ++i) {
        if (kAnswerNames[i] == word) return static_cast<Answer>(i);
    }
    return std::nullopt;
}

std::string_view AdsStandIn::AnswerName(Answer answer) { return kAnswerNames[static_cast<std::size_t>(answer)]; }

}  // namespace game
