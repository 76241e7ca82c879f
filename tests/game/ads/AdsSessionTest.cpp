#include "AdsFixture.h"
#include "tests/engine/platform/TempFolder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "game/ads/AdNetworkKeys.h"
#include "game/scenes/GameSession.h"
#include "services/ads/TestAdNetwork.h"
#include "services/analytics/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real game on the desktop test network, in one edition, from its start to the table
// with ads live.
class AdsSession {
public:
    AdsSession(TargetPlatform edition, const std::filesystem::path& saves) {
        GameConfig config;
        config.dataDir = COINPUSHER_DATA_DIR;
        config.saveDir = saves;
        config.edition = edition;
        config.language = "English";
        config.accountAnswer = AccountStatus::Guest;
        config.answerPanels = true;
        session_ = std::make_unique<GameSession>(config);
        session_->Start();
    }

    // Ready only on `network` (every network when none), then on until ads are live and
    // a rewarded video is ready.
    bool Ready(std::optional<services::AdNetworkName> network) {
        Network().SetAvailability({network, std::nullopt, std::nullopt}, services::TestAdAvailability::Ready);
        for (double played = 0.0; played < 30.0; played += kFrame) {
            if (session_->Playing() && Manager().IsThereAnyVideo(AdsType::rewarded)) break;
            session_->Frame(kFrame);
        }
        Run(1.0);
        return Manager().IsThereAnyVideo(AdsType::rewarded);
    }
    void Run(double seconds) { session_->runtime().RunFor(seconds, kFrame); }
    services::TestAdNetwork& Network() { return *engine::Services::Find<services::TestAdNetwork>(); }
    AdsManager& Manager() { return *AdsManager::Instance(); }
    nlohmann::ordered_json Dump() const { return session_->StateDump(); }
    GameSession& session() { return *session_; }

private:
    std::unique_ptr<GameSession> session_;
};

// Over the test network, the edition's ready providers share the requests by priority: the
// preferred one serves 7 in 10; with only the other ready, it serves them all.
TEST(AdsSessionTest, RequestsGoByPriorityAndChanceToTheReadyProviders) {
    struct Case {
        std::optional<services::AdNetworkName> ready;
        int requests;
        int admobLowest;
        int admobHighest;
    };
    const Case cases[] = {{std::nullopt, 200, 120, 160}, {services::AdNetworkName::Appodeal, 20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ready ? "Appodeal only" : "all ready");
        engine::test::TempFolder saves;
        AdsSession run(TargetPlatform::GooglePlay, saves.path());
        ASSERT_TRUE(run.Ready(c.ready));
        run.Network().SetEnding({}, services::TestAdEnding::Cancel, std::nullopt);
        std::map<std::string, int> served;
        for (int i = 0; i < c.requests; ++i) {
            Heard heard;
            heard.Listen(run.Manager());
            run.Manager().ShowAd(AdsType::rewarded, 1);
            const nlohmann::ordered_json request = run.Manager().Dump()["request"];
            ASSERT_FALSE(request.is_null()) << "request " << i;
            ++served[request["provider"].get<std::string>()];
            run.Run(0.7);
            ASSERT_EQ(heard.ends, "cancelled ") << "request " << i;
        }
        EXPECT_GE(served["Admob"], c.admobLowest);
        EXPECT_LE(served["Admob"], c.admobHighest);
        EXPECT_EQ(served["Admob"] + served["Appodeal"], c.requests);
    }
}

// Each edition switches on the providers that serve it.
TEST(AdsSessionTest, EachEditionHasItsOwnProviders) {
    struct Case {
        TargetPlatform edition;
        std::string active;
    };
    const Case cases[] = {{TargetPlatform::GooglePlay, "Admob Appodeal "},
                          {TargetPlatform::CafeBazaar, "Tapsell Appodeal "}};
    for (const Case& c : cases) {
        engine::test::TempFolder saves;
        AdsSession run(c.edition, saves.path());
        run.Run(0.1);
        const nlohmann::ordered_json dump = run.Manager().Dump();
        std::string active;
        for (const auto& provider : dump["providers"]) {
            if (provider["active"].get<bool>()) active += provider["agency"].get<std::string>() + " ";
        }
        EXPECT_EQ(active, c.active);
    }
}

// A network out for longer than its units' retries serves again once it is back: Tapsell's
// three quick retries are spent within 25 s, Admob's ten within 70 s.
TEST(AdsSessionTest, ANetworkBackFromAnOutageLoadsAgain) {
    struct Case {
        TargetPlatform edition;
        AdsAgency agency;
        double outage;
    };
    const Case cases[] = {{TargetPlatform::CafeBazaar, AdsAgency::Tapsell, 25.0},
                          {TargetPlatform::GooglePlay, AdsAgency::Admob, 70.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AgencyName(c.agency)));
        engine::test::TempFolder saves;
        AdsSession run(c.edition, saves.path());
        run.Network().SetAvailability({}, services::TestAdAvailability::LoadFail);
        run.Run(c.outage);
        run.Network().SetAvailability({}, services::TestAdAvailability::Ready);
        run.Run(run.Manager()._reloadIdleUnitsDelay + 2.0);
        const AdsProviders& provider = *run.Manager().Provider(c.agency);
        for (const AdsType type : {AdsType::rewarded, AdsType::interstetial}) {
            EXPECT_EQ(provider.ReadyUnits(type).size(), static_cast<std::size_t>(provider.UnitCount(type)));
        }
    }
}

// On each network a rewarded video pays once and the interstitial after it ends with the
// overlay down, without reaching the video's callbacks; the networks' keys appear nowhere in
// the log, the dump or the analytics event file.
TEST(AdsSessionTest, OnEveryNetworkAnInterstitialEndsApartAndNoKeyIsShown) {
    struct Case {
        services::AdNetworkName network;
        TargetPlatform edition;
    };
    const Case cases[] = {{services::AdNetworkName::Admob, TargetPlatform::GooglePlay},
                          {services::AdNetworkName::Tapsell, TargetPlatform::CafeBazaar},
                          {services::AdNetworkName::Appodeal, TargetPlatform::GooglePlay}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(services::Name(c.network)));
        engine::test::TempFolder saves;
        AdsSession run(c.edition, saves.path());
        ASSERT_TRUE(run.Ready(c.network));
        ASSERT_TRUE(run.Manager().IsThereAnyVideo(AdsType::interstetial));
        Heard heard;
        heard.Listen(run.Manager());
        run.Manager().ShowAd(AdsType::rewarded, 1);
        EXPECT_TRUE(run.Dump()["ui"]["loading"]);
        run.Run(4.0);
        EXPECT_EQ(heard.ends, "completed ");
        run.Manager().ShowDeactivityAd({}, {});
        EXPECT_EQ(run.Manager().Dump()["request"]["provider"], std::string(services::Name(c.network)));
        EXPECT_TRUE(run.Dump()["ui"]["loading"]);
        run.Run(4.0);
        EXPECT_EQ(heard.ends, "completed ");
        const nlohmann::ordered_json dump = run.Dump();
        EXPECT_FALSE(dump["ui"]["loading"]);
        EXPECT_EQ(dump["ads"]["results"]["completed"], 2);
        EXPECT_EQ(dump["ads"]["results"]["orphaned"], 0);

        std::ifstream file(saves.path() / services::DesktopAnalytics::kLogFile);
        std::stringstream events;
        events << file.rdbuf();
        ASSERT_NE(events.str().find("\"ad\""), std::string::npos) << "the ad events are in the file";
        for (const char* setting : {"TapsellAppKey", "AppodealAppKey"}) {
            const std::string key = AdNetworkKeys::Read(setting);
            ASSERT_FALSE(key.empty());
            EXPECT_EQ(dump.dump().find(key), std::string::npos);
            EXPECT_EQ(events.str().find(key), std::string::npos);
            for (const auto& entry : run.session().runtime().RecentLog()) {
                EXPECT_EQ(entry.line.find(key), std::string::npos) << entry.line;
            }
        }
    }
}

}  // namespace
}  // namespace game::test
