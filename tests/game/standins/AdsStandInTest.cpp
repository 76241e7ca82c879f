#include "game/standins/AdsStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// What the next video's callbacks heard.
struct Heard {
    std::string ends;
    void Listen(AdsStandIn& ads) {
        ads.SetVideoCallbacks(engine::Action<>::Of([this] { ends += "completed "; }),
                              engine::Action<>::Of([this] { ends += "failed "; }),
                              engine::Action<>::Of([this] { ends += "cancelled "; }));
    }
};

// A scripted answer makes rewarded videos ready and ends each one shown a frame later, once;
// without one nothing is ready and a video asked for fails within the call.
TEST(AdsStandInTest, AVideoEndsAsScriptedOneFrameLaterAndOnce) {
    const std::pair<AdsStandIn::Answer, std::string> cases[] = {
        {AdsStandIn::Answer::Complete, "completed "},
        {AdsStandIn::Answer::Fail, "failed "},
        {AdsStandIn::Answer::Cancel, "cancelled "},
    };
    for (const auto& [answer, expected] : cases) {
        engine::Runtime runtime;
        AdsStandIn& ads = engine::GameObject::Create("Ads").AddComponent<AdsStandIn>();
        ads.SetAnswer(answer);
        EXPECT_TRUE(ads.IsThereAnyVideo(AdsType::rewarded));
        EXPECT_FALSE(ads.IsThereAnyVideo(AdsType::interstetial));
        Heard heard;
        heard.Listen(ads);
        ads.ShowAd(AdsType::rewarded, 0);
        EXPECT_EQ(heard.ends, "");
        runtime.RunFor(3.0 / 60.0);
        EXPECT_EQ(heard.ends, expected);
    }
}

TEST(AdsStandInTest, WithoutAnAnswerNoVideoIsReadyAndAShowFailsAtOnce) {
    engine::Runtime runtime;
    AdsStandIn& ads = engine::GameObject::Create("Ads").AddComponent<AdsStandIn>();
    EXPECT_FALSE(ads.IsThereAnyVideo(AdsType::rewarded));
    Heard heard;
    heard.Listen(ads);
    ads.ShowAd(AdsType::rewarded, 0);
    EXPECT_EQ(heard.ends, "failed ");
    EXPECT_EQ(AdsStandIn::ParseAnswer("cancel"), AdsStandIn::Answer::Cancel);
    EXPECT_FALSE(AdsStandIn::ParseAnswer("Complete"));
}

}  // namespace
}  // namespace game
