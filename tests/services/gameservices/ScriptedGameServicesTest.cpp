/*
 * Drives the scripted services through a test runtime and checks which answer each callback gets,
 * and when. Both tests script an answer, issue a call, advance the runtime and then look at what
 * the callback stored. An answer scripted never to come shows as a callback that did not run,
 * while the call itself is still recorded.
 */
#include "engine/core/GameObject.h"
#include "services/gameservices/ScriptedGameServices.h"
#include "tests/services/ServiceTestRuntime.h"

#include <gtest/gtest.h>

#include <optional>

namespace services {
namespace {

using Answer = ScriptedGameServices::Answer;

TEST(ScriptedGameServicesTest, SignInAnswersAsScripted) {
    struct Case {
        Answer answer;
        std::optional<bool> expected;
    };
    // An empty optional means the callback never ran, which is distinct from an answer of false.
    // Each case builds its own runtime and component, so no sign-in carries over to the next.
    for (const Case& c : {Case{Answer::Succeed, true}, Case{Answer::Fail, false}, Case{Answer::Never, std::nullopt}}) {
        test::ServiceTestRuntime run;
        auto& services = engine::GameObject::Create("Services").AddComponent<ScriptedGameServices>();
        services.ScriptSignIn(c.answer, 2.0);
        std::optional<bool> answer;
        services.Authenticate(engine::Action<bool>::Of([&answer](bool ok) { answer = ok; }));
        // The two runs bracket the 2.0 second delay: nothing may arrive by 1.9, and a scripted
        // answer must be in by 2.1.
        run.RunFor(1.9);
        EXPECT_FALSE(answer);
        run.RunFor(0.2);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(services.IsAuthenticated(), c.expected.value_or(false));
        EXPECT_EQ(services.calls(), std::vector<std::string>{"Authenticate"});
    }
}

TEST(ScriptedGameServicesTest, SavedGamesAnswerFromMemoryOrAsScripted) {
    test::ServiceTestRuntime run;
    auto& services = engine::GameObject::Create("Services").AddComponent<ScriptedGameServices>();
    services.PutSavedGame("game_save_name", "{\"Coins\":7}");
    std::vector<std::pair<SavedGameStatus, std::string>> answers;
    auto read = [&] {
        services.ReadSavedGame("game_save_name", engine::Action<SavedGameStatus, std::string>::Of(
                                                     [&answers](SavedGameStatus s, std::string data) { answers.emplace_back(s, data); }));
        run.Frames(2);
    };
    read();
    services.SetSignedIn(true);
    read();
    services.ScriptSavedGames(Answer::Fail);
    read();
    services.ScriptSavedGames(Answer::Never);
    read();
    // Four reads leave three entries, as the last is never answered. The check is fatal because
    // the lines below index the vector.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].first, SavedGameStatus::NotSignedIn);
    EXPECT_EQ(answers[1], std::pair(SavedGameStatus::Success, std::string("{\"Coins\":7}")));
    EXPECT_EQ(answers[2].first, SavedGameStatus::Failed);
    EXPECT_EQ(services.calls().size(), 4u);

    services.ScriptSavedGames(Answer::Fail);
    services.DeleteSavedGame("game_save_name", engine::Action<SavedGameStatus>::Of([](SavedGameStatus) {}));
    EXPECT_TRUE(services.savedGames().contains("game_save_name")) << "a failed delete keeps the game";
}

}  // namespace
}  // namespace services
