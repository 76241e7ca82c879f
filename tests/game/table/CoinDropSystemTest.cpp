/*
 * Tests three parts of CoinDropSystem: the weighted choice of a coin kind, the bounds a tap must
 * lie in, and what a player without coins is offered. The first two are direct calls with chosen
 * numbers. The offers run against small fakes registered as services: a test moves the clock,
 * opens the dialogue, presses the recorded confirm button and reads the offer count and date back
 * from the settings. Count and date carry over from one step of a test to the next, so the order
 * of its steps matters.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsModule.h"
#include "game/foundation/IntVariable.h"
#include "game/table/CoinDropSystem.h"
#include "engine/core/Services.h"
#include "game/services/IAds.h"
#include "game/services/IGeneralPopups.h"
#include "game/services/IShop.h"
#include "game/services/INetworkClock.h"
#include "game/services/IPlayerProperties.h"
#include "game/services/ISpecialAdOffers.h"
#include "game/standins/ShopStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace game::test {
namespace {

TEST(CoinDropSystemTest, TheWeightedKindTableWalksTheRunningTotals) {
    // The weights 0, 3 and 1 give running totals of 0, 3 and 4, and a draw takes the first kind
    // whose total is above it. Draws 0 to 2 give SilverCoin and 3 gives XpCoin, while GoldenCoin
    // with weight 0 can't be drawn.
    const std::vector<CoinDropChance> table{
        {ObjectType::GoldenCoin, 0}, {ObjectType::SilverCoin, 3}, {ObjectType::XpCoin, 1}};
    const ObjectType expected[] = {ObjectType::SilverCoin, ObjectType::SilverCoin, ObjectType::SilverCoin,
                                   ObjectType::XpCoin};
    for (int draw = 0; draw < 4; ++draw) {
        EXPECT_EQ(CoinDropSystem::PickByWeight(table, draw), expected[draw]) << "draw " << draw;
    }
    // In an empty table, or one whose weights are all 0, no total is above the draw, and
    // SilverCoin is the fallback.
    EXPECT_EQ(CoinDropSystem::PickByWeight({}, 0), ObjectType::SilverCoin);
    EXPECT_EQ(CoinDropSystem::PickByWeight({{ObjectType::GoldenCoin, 0}}, 0), ObjectType::SilverCoin);
}

TEST(CoinDropSystemTest, ATapPointMustLieStrictlyInsideTheTouchBox) {
    engine::Runtime runtime;
    auto& drop = engine::GameObject::Create("CoinDropSystem").AddComponent<CoinDropSystem>();
    drop._minTouchPositionX = -3.0f;
    drop._maxTouchPositionX = 3.0f;
    drop._minTouchPositionY = -0.5f;
    drop._maxTouchPositionY = 1.5f;
    drop._minTouchPositionZ = 0.0f;
    drop._maxTouchPositionZ = 4.0f;
    // Widens only the far z limit, to 4 + 1 = 5, so z 4.5 is accepted and 5.0 is not. The near z
    // limit and those of x and y stay as set.
    drop._touchOffset = 1.0f;
    struct Case {
        glm::vec3 point;
        bool accepted;
    };
    // Each refused point lies exactly on one limit with its other two coordinates inside, so a
    // failure points to that limit. The last point is just inside all three upper limits.
    const Case cases[] = {
        {{0.0f, 0.0f, 2.0f}, true},   {{-3.0f, 0.0f, 2.0f}, false}, {{3.0f, 0.0f, 2.0f}, false},
        {{0.0f, -0.5f, 2.0f}, false}, {{0.0f, 1.5f, 2.0f}, false},  {{0.0f, 0.0f, 0.0f}, false},
        {{0.0f, 0.0f, 4.5f}, true},   {{0.0f, 0.0f, 5.0f}, false},  {{2.99f, 1.49f, 4.99f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drop.IsInsideTouchBox(c.point), c.accepted) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

class FakeClock final : public engine::ComponentOf<FakeClock>, public INetworkClock {
public:
    // Holds a reference, so a test moves the clock by changing its own value, without a call to
    // the fake.
    explicit FakeClock(DateTime& now) : now_(now) {}
    void Awake() override { engine::Services::Register<INetworkClock>(*this); }
    DateTime CurrentTime() override { return now_; }

private:
    DateTime& now_;
};

class ReadyAds final : public engine::ComponentOf<ReadyAds>, public IAds {
public:
    void Awake() override { engine::Services::Register<IAds>(*this); }
    // Only rewarded ads are reported as available, the kind behind the coin offer.
    bool IsThereAnyVideo(AdsType type) override { return type == AdsType::rewarded; }
    void SetVideoCallbacks(engine::Action<>, engine::Action<>, engine::Action<>) override {}
    void ShowAd(AdsType, int) override {}
    void ShowDeactivityAd(engine::Action<>, engine::Action<>) override {}
};

// A minute to the next generated coin.
class WaitingGenerator final : public engine::ComponentOf<WaitingGenerator>, public IPlayerProperties {
public:
    void Awake() override { engine::Services::Register<IPlayerProperties>(*this); }
    bool IsPlayingForTheFirstTime() override { return false; }
    bool InitializeEveryTime() override { return false; }
    // This number comes back as the replacement text of the shop dialogue.
    int SecondsUntilNextCoin() override { return 60; }
    bool PlayerHaveCoins() override { return false; }
};

// Keeps the last dialogue asked for, so a test can press its buttons.
class RecordingPopups final : public engine::ComponentOf<RecordingPopups>, public IGeneralPopups {
public:
    void Awake() override { engine::Services::Register<IGeneralPopups>(*this); }
    // Stores a copy, since the reference need not stay valid after the call, and the button is
    // pressed later.
    void OpenDialoguePopup(const DialoguePopup& dialogue) override { last_ = dialogue; }
    void OpenRewardPopup(const std::string&, const std::string&, int, int, engine::Action<>) override {}
    void OpenLoading(bool) override {}
    void OpenIntenetError() override {}
    const std::optional<DialoguePopup>& LastDialogue() const { return last_; }

private:
    std::optional<DialoguePopup> last_;
};

// A coin offer worth 20 whose ad never plays: its failure action runs at once.
class FailingCoinOffers final : public engine::ComponentOf<FailingCoinOffers>, public ISpecialAdOffers {
public:
    void Awake() override { engine::Services::Register<ISpecialAdOffers>(*this); }
    // Fails before returning, so a test can check the effects right after the confirm.
    void ShowAdForCoins(engine::Action<>, engine::Action<> OnFail) override { OnFail(); }
    int DefaultValueForCoinOffer() override { return 20; }
};

// Out of coins, with a rewarded ad always ready and a clock the test moves.
class CoinOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In-memory settings that belong to this test's runtime, so the offer count and date start
        // out unset in each test.
        runtime.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
        engine::GameObject& services = engine::GameObject::Create("Services");
        services.AddComponent<FakeClock>(now);
        services.AddComponent<ReadyAds>();
        popups = &services.AddComponent<RecordingPopups>();
        services.AddComponent<FailingCoinOffers>();
        services.AddComponent<ShopStandIn>();
        services.AddComponent<WaitingGenerator>();
        // Created after the service fakes, so they are in place before it needs them.
        drop = &engine::GameObject::Create("CoinDropSystem").AddComponent<CoinDropSystem>();
        // Two accepted offers use up the day's allowance, which keeps the test below short.
        drop->_adsCoinOfferPerDay = 2;
    }

    // Opens the out-of-coins dialogue; gives its message key.
    std::string Dialogue() {
        // The key is empty only while no dialogue has been recorded in the test.
        drop->NoCoinAvailablePopup();
        return popups->LastDialogue() ? popups->LastDialogue()->message_key : std::string();
    }
    // Needs a dialogue opened before it, because the recorded one is used without a check.
    void Confirm() { popups->LastDialogue()->onConfirmBtnAction(); }
    void Advance(std::chrono::seconds seconds) { now.value += seconds; }

    static constexpr const char* kAdOffer = "dialog_popup_not_have_coins_message_1";
    static constexpr const char* kShopOffer = "dialog_popup_not_have_coins_message_2";

    engine::Runtime runtime;
    DateTime now{std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + std::chrono::hours{9}};
    RecordingPopups* popups = nullptr;
    CoinDropSystem* drop = nullptr;
};

TEST_F(CoinOfferTest, AFewAdOffersADayAfterWhichTheShopIsOfferedUntilADayHasPassed) {
    EXPECT_EQ(Dialogue(), kAdOffer) << "the first time ever the ad offer is made";
    EXPECT_EQ(popups->LastDialogue()->confirmBtnText_key, "video_button");
    EXPECT_EQ(popups->LastDialogue()->localizationReplaceStrings, (std::vector<std::string>{"20"}));
    EXPECT_TRUE(popups->LastDialogue()->gamePlayPause);
    Confirm();
    EXPECT_TRUE(runtime.LogContains("show ads for coins Failed")) << "no ad plays on the desktop";
    // The ad has failed by now and the offer is still counted, so a failed ad uses up one of the
    // two.
    EXPECT_EQ(engine::Settings::GetInt(CoinDropSystem::kCoinOfferCountKey), 1);
    EXPECT_EQ(engine::Settings::GetString(CoinDropSystem::kLastCoinOfferDateKey), now.ToText());

    Advance(std::chrono::hours{3});
    EXPECT_EQ(Dialogue(), kAdOffer);
    Confirm();
    // 12:00 on 1 March, three hours after the first offer at 9:00.
    const DateTime lastOffer = now;

    // Now 11:59 on 2 March, almost 27 hours after the first offer but a minute short of a day
    // after the second. The shop offer shows that the wait runs from the latest one.
    Advance(std::chrono::hours{23} + std::chrono::minutes{59});
    EXPECT_EQ(Dialogue(), kShopOffer) << "two offers within a day are the most";
    EXPECT_EQ(popups->LastDialogue()->confirmBtnText_key, "shop_title");
    EXPECT_EQ(popups->LastDialogue()->localizationReplaceStrings, (std::vector<std::string>{"60"}));
    Confirm();
    // The cast reaches OpenCount on ShopStandIn, and 1 shows that this confirm opened the shop
    // while the two ad offers did not.
    EXPECT_EQ(dynamic_cast<ShopStandIn&>(*engine::Services::Get<IShop>()).OpenCount(), 1);

    // Goes back to the last offer and adds exactly 24 hours, so the check sits on the limit
    // itself: a full day is enough.
    now = lastOffer;
    Advance(std::chrono::hours{24});
    EXPECT_EQ(Dialogue(), kAdOffer) << "a day after the last accepted offer";
    // Opening the dialogue has already reset the count. It rises again only once the new offer is
    // confirmed.
    EXPECT_EQ(engine::Settings::GetInt(CoinDropSystem::kCoinOfferCountKey), 0);
}

TEST_F(CoinOfferTest, AnUnreadableStoredDateDoesNotHoldTheOfferBack) {
    engine::Settings::SetString(CoinDropSystem::kLastCoinOfferDateKey, "yesterday-ish");
    // A count of 5 is above the limit of 2 and would bring the shop offer if the date were a
    // recent one. The ad offer shows that a date that can't be read is treated as if the day had
    // passed.
    engine::Settings::SetInt(CoinDropSystem::kCoinOfferCountKey, 5);
    EXPECT_EQ(Dialogue(), kAdOffer);
    EXPECT_TRUE(runtime.LogContains("unreadable LastCoinOfferDate"));
}

}  // namespace
}  // namespace game::test
