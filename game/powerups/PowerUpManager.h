#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/services/IPowerUps.h"
#include "game/services/PackItems.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
}  // namespace engine

namespace game {

class AdsOfferButtons;
class CollectSignsManager;
class ItemUi;
class PopUp;
class PowerUpItem;
class PowerUpScript;

// The one place a power-up starts. Nothing is stockpiled: a power-up coin won, an offer
// watched for an ad, a shop purchase and a reward each start their power-up at once. The
// manager chooses, charges, announces and starts; the effects themselves are PowerUpScripts.
class PowerUpManager final : public engine::ComponentOf<PowerUpManager>, public IPowerUps {
public:
    // One power-up. Records 0 to 5 serve the PowerUpType of their index; records after
    // them (the bigger jackpot) are reached by index and named by Title.
    struct PowerUp {
        engine::Ref<PowerUpScript> Script;
        std::string Icon;  // a sprite name
        std::string Title;
        std::string TitleKey;
        // It has an ad-offer button and may be offered for an ad.
        bool UpdateButtonUi = false;
        PackItems Price;
        int SelectAdsChance = 0;
        int SelectShopChance = 0;
    };

    // How a start came: a power-up coin, an ad offer, a shop purchase, a reward.
    enum class StartPath { Coin, Ad, Shop, Reward };

    static constexpr const char* kOffersKey = "PowerUpShopOffers";
    static constexpr const char* kLastRefreshKey = "PowerUpsShopOfferLastTimeRefreshed";
    static constexpr const char* kNotificationKey = "PowerupShopNotification";

    // Raised whenever a power-up starts, and after each shop purchase.
    static engine::RegisteredStatic<engine::Event<>> PowerupActivated;
    static engine::RegisteredStatic<engine::Event<>> PowerupBought;

    engine::Ref<CollectSignsManager> _signsManager;
    engine::Ref<BoolVariable> _powerupWithAdsEnabled;
    std::vector<PowerUp> _powerUps;
    engine::Ref<IntGameEvent> _onPowerUpCollectEvent;
    // One per record, same index; a record without a button has an empty entry.
    std::vector<engine::Ref<AdsOfferButtons>> _powerUpsButtons;
    float _PowerUpsUiRefreshTime = 40.0f;        // seconds between two batches of ad offers
    int _maxCountOfPowerUpsInUi = 2;
    float _powerUpsWithAdsOnScreenTime = 15.0f;  // seconds a batch stays
    engine::Ref<BoolVariable> _onPowerupPlaying;
    engine::Ref<BoolVariable> _powerupShopEnabled;
    engine::Ref<BoolVariable> _gamePlayPause;
    engine::Ref<engine::Button> _shopButton;
    // The player's currencies by ShopCurrency value (1 coins, 2 gems).
    std::vector<engine::Ref<IntVariable>> _playerProperties;
    float _shopOffersRefreshRateByHours = 6.0f;
    int _offersCount = 3;
    engine::Ref<engine::GameObject> _powerupShopPanel;
    engine::Ref<PopUp> _powerupShopPopup;
    engine::Ref<engine::GameObject> _notificationIcon;
    // The card template and where its copies go.
    engine::Ref<engine::GameObject> _powerupShopItemPrefab;
    engine::Ref<engine::GameObject> _powerupShopItemsParent;
    PackItems _refreshPrice{ShopCurrency::Gem, 5};
    engine::Ref<ItemUi> _refreshButton;
    // Currency icons (sprite names) by ShopCurrency value.
    std::vector<std::string> _propertiesIcons;

    const std::vector<PowerUp>& Powerups() const { return _powerUps; }
    static PowerUpManager* Instance();
    // A PowerUpType member name, or the Title of a later record.
    std::string Name(int index) const;
    // The record of that name, if any.
    std::optional<int> Find(std::string_view name) const;
    // A name a script may start: a PowerUpType member or BiggerJackpot.
    static bool IsScriptName(std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A power-up coin was won.
    void ActivatePowerUp(int powerUpType);
    // An offer button was tapped: the power-up starts once its ad completes.
    void ExecutePowerUp(int powerUpType);
    void DeactivePowerUpWithAds();
    // As bought in the shop (a shake at its strongest at once); a reward's way in.
    void ActivatePowerUpFromShop(PowerUpType type) override;
    // The record's picture; none for a type without a record.
    std::string Icon(PowerUpType type) const override;
    // Any record, as the shop path starts it; false for an index with no record.
    bool StartAsFromShop(int index, StartPath path);

    void ShowPowerupShop(bool active);
    void ForceRefreshShopOffers();
    void PowerUpsPurchaseConfrimation(int index);
    void PurchasePowerUp();
    void PurchasePowerUp(int index, bool free);
    // Card 0 becomes a free side-walls card (the tutorial's gift).
    void FreePowerups();

    const std::vector<int>& Offers() const { return _currentShopOfferIndexes; }
    const std::vector<engine::Ref<PowerUpItem>>& Cards() const { return _currentItems; }
    bool BatchOnScreen() const { return _isPowerUpWithAdsActive; }
    // The part of the state dump this manager owns.
    nlohmann::ordered_json Dump() const;

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(_powerUps.size()); }
    void Listen(bool listen);
    void ShopButtonVisibility();
    void WireShopClose();
    void SetUpOfferButtons();
    void Begin(int index, StartPath path, bool freePlay);
    void UpdatePlaying();
    void AdCompleted();

    void AdvanceOffers(float deltaTime);
    void RefreshTheUi();
    void HideOfferButtons(bool onlyWithButtonUi);
    std::vector<int> Weights(bool forShop) const;

    void InitializeShop();
    bool IsNewOffersAvailable();
    void UpdateShopOffers();
    std::optional<std::vector<int>> ParseOffers(std::string_view text) const;
    // New offers for every slot (offerIndex -1) or for the slots that hold offerIndex; stored
    // with the time. Comparing keeps the first tries off the offers held before.
    void RefreshShopOffers(bool compareToTheOldOffers, int offerIndex);
    std::optional<int> PickOffer(const std::vector<int>& old, const std::vector<int>& taken, bool compare,
                                 int strictTries) const;
    void ForceRefreshShopOffersWithNoCost(bool changeThePurchasedPowerup);
    void CreateCards();
    // Cards whose offer changed are shown again; `dropFree` also turns a free card back.
    void RefreshCards(bool dropFree);
    void ShowCard(int slot, bool free);
    void ShowRefreshButton();
    void GetPlayerNotified(bool notified);

    IntVariable* Currency(ShopCurrency currency) const;
    bool CanAfford(const PackItems& price) const;
    void Charge(const PackItems& price);
    void ShowNotEnough(ShopCurrency currency);
    void OpenMainShop(ShopCurrency currency);

    static engine::RegisteredStatic<engine::Ref<PowerUpManager>> _instance;

    // Seconds toward the next batch, or with one up toward its end; the first batch comes
    // _PowerUpsUiRefreshTime - 10 seconds after the start.
    float _refreshTimer = 10.0f;
    int _selectedPowerUpType = 0;
    int _currentActivePowerUpButtonIndex = -1;
    bool _isPowerUpWithAdsActive = false;
    std::vector<int> _shownOffers;
    std::vector<engine::Ref<PowerUpItem>> _currentItems;
    std::vector<int> _currentShopOfferIndexes;
    int _currentPurchasablePowerUpIndex = 0;
    std::vector<int> _starts = std::vector<int>(4, 0);
    int _purchases = 0;
    // A draw that found nothing to offer is said once.
    bool _saidAdsShort = false;
    bool _saidShopShort = false;
};

}  // namespace game
