#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntVariable.h"
#include "game/progression/RewardedDoubleOffer.h"
#include "game/ui/PopUp.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class RtlText;
}  // namespace engine

namespace game {

// Offers the coins made while the game was away, and twice as many for a rewarded ad. Its
// close (the collect button, or the back key) pays the plain amount, or the doubled one once
// the ad was watched to its end; a hint button explains the two speeds of the generator.
// The double button shows exactly while the offer may be taken.
class OfflineRewardPopup final : public engine::ComponentOf<OfflineRewardPopup, PopUp> {
public:
    engine::Ref<engine::RtlText> _valueText;
    engine::Ref<engine::Button> _doubleRewardButton;
    // Shown when the coins are at the generator's cap.
    engine::Ref<engine::GameObject> _offlineCoinRegeneratorCapacityText;
    engine::Ref<engine::Button> _hintButton;
    // Seconds per coin while away and while playing.
    engine::Ref<IntVariable> _offlineCoinRegenerationSpeed;
    engine::Ref<IntVariable> _onlineCoinRegenerationSpeed;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void Update() override;

    void InitializeOfflineRewardPopUp(const std::string& titleKey, const std::string& descriptionKey,
                                      const std::string& buttonTextKey, int value, bool regenerationCapFilled,
                                      engine::Action<> func, engine::Action<> funcWithAdsReward);
    void DoubleTheReward();
    void OnAdsCompelete();
    void OnAdsFailed();
    void ShowOfflinePopupHint();

    // The amount shown.
    int PriceValue() const { return _priceValue; }

private:
    void ShowValue(std::int64_t value);
    void EndOffer();
    void ShowDoubleButton(bool show);
    void CloseByBackKey() { PopUpClose(true); }

    int _priceValue = 0;
    RewardedDoubleOffer _doubleOffer;
    engine::Action<> _rewardWithAds;
};

}  // namespace game
