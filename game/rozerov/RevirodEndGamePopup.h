#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/PropertiesReward.h"
#include "game/services/IChests.h"
#include "game/ui/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RtlText;
}  // namespace engine

namespace game {
class ItemUi;
}

namespace game::Rozerov {

class RozerovChestUi;

// The end of a ball: what the visit has won so far, the chest score against the chest
// tiers (the tier reached and the next), and the offer of another ball, for a rewarded ad
// once a visit or for a price that rises with every play-again. Leaving pays everything.
//
// Without a chest component (or with no tiers) it shows the winnings and the buttons
// without the chest part, so it can always be left.
class RevirodEndGamePopup final : public engine::ComponentOf<RevirodEndGamePopup, PopUp> {
public:
    using Item = PropertiesReward;

    // What a chest card shows.
    struct ShownCard {
        int tier = 0;
        int stars = 0;
        std::vector<PropertiesReward> rewards;
    };
    enum class Offer { None, Ad, Paid };

    // The player's numbers by PropertiesRewardType (null where there is none).
    std::vector<engine::Ref<IntVariable>> _properties;
    // Sprites by PropertiesRewardType.
    std::vector<std::string> _currencySprites;
    engine::Ref<engine::Button> _playAgainButtonAd;
    // The paid play-again: its icon and text show the price; its Button is on its object.
    engine::Ref<ItemUi> _playAgainButtonGem;
    engine::Ref<engine::GameObject> _playAgainText;
    // One cell per kind of winning.
    std::vector<engine::Ref<ItemUi>> _rewardUiItems;
    // Card 0 the tier reached, card 1 the next.
    std::vector<engine::Ref<RozerovChestUi>> _rewardUiChests;
    // The frame, which keeps the leave and play-again actions.
    engine::Ref<PopUp> _popup;
    engine::Ref<engine::Image> _chestScoreBar;
    engine::Ref<engine::RtlText> _chestScoreBarText;
    engine::Ref<engine::Button> _collectButton;
    // A play-again costs _playAgainPrice.Amount + _priceAddedAfterEachRound × Rounds of
    // _playAgainPrice.Type: shown, checked and charged alike.
    Item _playAgainPrice{PropertiesRewardType::gems, 5};
    int _priceAddedAfterEachRound = 5;
    bool _oneTimeAdsWatch = true;
    bool _playAgainWithAds = false;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

    void InitializeEndGamePopup(const std::vector<Item>& rewards, float chestScore, int unlockedChestIndex);
    void PlayAgain();
    void CollectPriceAndExit();
    // The player holds more than the price of the next play-again.
    bool playerHasMoneyToPlayAgain() const;
    int PlayAgainPrice() const;

    const std::vector<Item>& ShownCells() const { return _shownCells; }
    const std::vector<ShownCard>& ShownCards() const { return _shownCards; }
    Offer OfferedPlayAgain() const;

private:
    void ShowChestPart(const std::vector<ChestInformation>& tiers, float chestScore, int reached, bool& withheld,
                       bool& full);
    void ShowChestBar(const std::vector<ChestInformation>& tiers, float chestScore, int reached);
    void ShowPaidOffer();
    void HideOffers();
    void OnAdCompleted();
    void OnAdFailed();
    // Hidden without running either of the frame's actions.
    void Close();
    IntVariable* Currency() const;

    std::vector<Item> _shownCells;
    std::vector<ShownCard> _shownCards;
    bool _waitingForAd = false;
};

}  // namespace game::Rozerov
