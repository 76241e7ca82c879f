#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/IAds.h"

#include <optional>
#include <string_view>

namespace game {

// Until the ads manager exists: no ad network runs on the desktop. By default no video is
// ready and a video asked for fails at once; a script may make rewarded videos ready and
// say how each one shown ends, so the offers that hang on an ad can be played through.
class AdsStandIn final : public engine::ComponentOf<AdsStandIn>, public IAds {
public:
    enum class Answer { None, Complete, Fail, Cancel };

    // The Ads service while it lives.
    void Awake() override;
    void OnDestroy() override;

    bool IsThereAnyVideo(AdsType type) override;
    void SetVideoCallbacks(engine::Action<> completed, engine::Action<> failed, engine::Action<> cancelled) override;
    // A ready video ends in the next frame, as a shown video ends later than it was asked for.
    void ShowAd(AdsType type, int unit) override;
    // No interstitial runs on the desktop: said in the log.
    void ShowDeactivityAd(engine::Action<> onCompelete, engine::Action<> onCanceled) override;

    // How every rewarded video shown from now on ends; None: no video is ready.
    void SetAnswer(Answer answer) { _answer = answer; }
    Answer answer() const { return _answer; }
    // "none", "complete", "fail" or "cancel".
    static std::optional<Answer> ParseAnswer(std::string_view word);
    static std::string_view AnswerName(Answer answer);

private:
    engine::Routine FinishNextFrame(Answer answer);
    void Finish(Answer answer);

    Answer _answer = Answer::None;
    engine::Action<> _completed;
    engine::Action<> _failed;
    engine::Action<> _cancelled;
};

}  // namespace game
