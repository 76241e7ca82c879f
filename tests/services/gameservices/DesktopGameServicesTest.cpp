/*
 * Exercises sign-in, saved games and leaderboard scores of the desktop game services, which keep
 * their data as files under the save folder. Answers arrive through callbacks in later frames, so
 * the fixture's helpers make a call, run the frames it needs and return the answer as a plain
 * value. Saved games and scores need a sign-in first, and most tests begin with one. Results are
 * checked both through the service and on disk, where a refused call must leave nothing behind.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/MemorySettingsStore.h"
#include "services/gameservices/DesktopGameServices.h"
#include "services/gameservices/SavedGameFolder.h"
#include "tests/services/ServiceTestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace services {
namespace {

class DesktopGameServicesTest : public ::testing::Test {
protected:
    DesktopGameServicesTest() : services_(engine::GameObject::Create("Services").AddComponent<DesktopGameServices>()) {}

    // The callback writes to a local variable, so it has to run before this returns; the extra 0.1
    // s past the delay sees to that. An empty result means that no answer came, and it equals
    // neither true nor false.
    std::optional<bool> SignIn() {
        std::optional<bool> answer;
        services_.Authenticate(engine::Action<bool>::Of([&answer](bool ok) { answer = ok; }));
        run_.RunFor(services_._signInDelay + 0.1);
        return answer;
    }

    // One saved-game call and its answer, which comes in a later frame.
    template <class Call>
    SavedGameStatus Answer(Call&& call) {
        std::optional<SavedGameStatus> status;
        call(engine::Action<SavedGameStatus>::Of([&status](SavedGameStatus s) { status = s; }));
        // An answer given inside the call would reach callers before they had finished their own
        // step, so it counts as an error here.
        EXPECT_FALSE(status) << "answered inside the call";
        run_.Frames(2);
        EXPECT_TRUE(status);
        // A call that never answers also returns Failed, but the check above has already failed
        // the test, so it cannot pass for an expected refusal.
        return status.value_or(SavedGameStatus::Failed);
    }

    SavedGameStatus Commit(std::string_view name, std::string_view data) {
        return Answer([&](auto done) { services_.CommitSavedGame(name, data, "table and coins", done); });
    }

    // Returns status and text as a pair, so one comparison in a test covers both.
    std::pair<SavedGameStatus, std::string> Read(std::string_view name) {
        std::optional<std::pair<SavedGameStatus, std::string>> answer;
        services_.ReadSavedGame(name, engine::Action<SavedGameStatus, std::string>::Of(
                                          [&answer](SavedGameStatus s, std::string data) { answer.emplace(s, data); }));
        run_.Frames(2);
        return answer.value_or(std::pair{SavedGameStatus::Failed, std::string()});
    }

    std::filesystem::path Cloud() const { return run_.saveFolder() / DesktopGameServices::kCloudFolder; }

    // Declared before services_, because members are built in this order and the runtime has to
    // exist when the constructor creates the component's game object.
    test::ServiceTestRuntime run_;
    DesktopGameServices& services_;
};

TEST_F(DesktopGameServicesTest, SignInAnswersAfterItsDelayAndFailsOffline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Clears the sign-in left by the online pass; without it, IsAuthenticated could still be
        // true in the offline pass.
        services_.SignOut();
        services_._networkReachable = online;
        std::optional<bool> answer;
        services_.Authenticate(engine::Action<bool>::Of([&answer](bool ok) { answer = ok; }));
        // Stops 0.1 s before the delay ends, and the next 0.2 s goes 0.1 s past it. The offline
        // failure has to wait just as long as a success.
        run_.RunFor(services_._signInDelay - 0.1);
        EXPECT_FALSE(answer);
        run_.RunFor(0.2);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, online);
        EXPECT_EQ(services_.IsAuthenticated(), online);
    }
}

TEST_F(DesktopGameServicesTest, SignOutForgetsTheSignInAndFailsOneUnderWay) {
    ASSERT_EQ(SignIn(), true);
    services_.SignOut();
    EXPECT_FALSE(services_.IsAuthenticated());

    std::optional<bool> answer;
    services_.Authenticate(engine::Action<bool>::Of([&answer](bool ok) { answer = ok; }));
    // Comes while the sign-in is still waiting. The caller must then hear false rather than
    // nothing: an empty optional would not equal false in the check below.
    services_.SignOut();
    run_.RunFor(services_._signInDelay + 0.1);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(services_.IsAuthenticated());
}

TEST_F(DesktopGameServicesTest, ASavedGameRoundTripsThroughItsFileAndIsReplacedWhole) {
    ASSERT_EQ(SignIn(), true);
    EXPECT_EQ(Answer([&](auto done) { services_.HasSavedGame("game_save_name", done); }), SavedGameStatus::NotFound);
    EXPECT_EQ(Read("game_save_name").first, SavedGameStatus::NotFound);

    // Holds JSON text inside a JSON string, so its escaped quotes show whether the data comes back
    // byte for byte.
    const std::string first = R"({"PlayerProperties":"{\"Coins\":120}","Droppables":"[]"})";
    const std::string second(200'000, 'z');
    EXPECT_EQ(Commit("game_save_name", first), SavedGameStatus::Success);
    EXPECT_EQ(Read("game_save_name"), std::pair(SavedGameStatus::Success, first));
    EXPECT_EQ(Commit("game_save_name", second), SavedGameStatus::Success);
    EXPECT_EQ(Read("game_save_name"), std::pair(SavedGameStatus::Success, second));
    // Reads the file directly: it holds the saved text alone, with no header and nothing left of
    // the first save.
    EXPECT_EQ(test::ReadFile(Cloud() / "game_save_name.save"), second);
    // Counts the entries of the folder. After two commits under one name there must be just the
    // one save file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Cloud()), {}), 1) << "no temporary file is left";

    EXPECT_EQ(Answer([&](auto done) { services_.DeleteSavedGame("game_save_name", done); }), SavedGameStatus::Success);
    EXPECT_EQ(Answer([&](auto done) { services_.HasSavedGame("game_save_name", done); }), SavedGameStatus::NotFound);
    // Deleting twice is reported as NotFound, not as a second Success.
    EXPECT_EQ(Answer([&](auto done) { services_.DeleteSavedGame("game_save_name", done); }), SavedGameStatus::NotFound);
}

TEST_F(DesktopGameServicesTest, ANameThatCouldShapeThePathIsRefused) {
    ASSERT_EQ(SignIn(), true);
    const std::string tooLong(SavedGameFolder::kMaxNameLength + 1, 'a');
    // The explicit length 8 keeps the zero byte inside the name (3 + 1 + 4 characters); without it
    // the string would end at "nul". The last text before the overlong one holds two bytes outside
    // ASCII.
    for (const std::string& name : {std::string("../x"), std::string("/etc/passwd"), std::string("a b"), std::string(),
                                    std::string(".."), std::string(".hidden"), std::string("cloud/x"),
                                    std::string("x\\y"), std::string("nul\0byte", 8), std::string("caf\xc3\xa9"),
                                    tooLong}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Commit(name, "overwritten?"), SavedGameStatus::Failed);
        EXPECT_EQ(Read(name).first, SavedGameStatus::Failed);
        EXPECT_EQ(Answer([&](auto done) { services_.DeleteSavedGame(name, done); }), SavedGameStatus::Failed);
    }
    EXPECT_TRUE(run_.runtime().LogContains("is not a saved-game name"));
    // Where "../x" would land if it climbed one level out of the cloud folder, without and with
    // the save extension.
    EXPECT_FALSE(std::filesystem::exists(run_.saveFolder() / "x"));
    EXPECT_FALSE(std::filesystem::exists(run_.saveFolder() / "x.save"));
    // The folder need not exist after refusals alone, and is_empty throws on a missing path, so
    // existence is tested first.
    EXPECT_TRUE(!std::filesystem::exists(Cloud()) || std::filesystem::is_empty(Cloud()));
    // Dropping one character leaves exactly kMaxNameLength, which shows that the limit itself is
    // allowed.
    EXPECT_EQ(Commit(tooLong.substr(1), "fits"), SavedGameStatus::Success) << "the longest name is taken";
}

TEST_F(DesktopGameServicesTest, WithoutASignInSavedGamesAndScoresAreRefused) {
    EXPECT_EQ(Commit("game_save_name", "{}"), SavedGameStatus::NotSignedIn);
    EXPECT_EQ(Read("game_save_name").first, SavedGameStatus::NotSignedIn);
    std::optional<bool> kept;
    services_.SubmitScore("Leaderboard_Score", 900, engine::Action<bool>::Of([&kept](bool ok) { kept = ok; }));
    run_.Frames(2);
    EXPECT_EQ(kept, false);
    // The refusal has to come before any disk work: not even an empty folder or leaderboard file
    // may appear.
    EXPECT_FALSE(std::filesystem::exists(Cloud()));
    EXPECT_FALSE(std::filesystem::exists(run_.saveFolder() / DesktopGameServices::kLeaderboardFile));
}

TEST_F(DesktopGameServicesTest, ScoresAreAppendedAsJsonLines) {
    ASSERT_EQ(SignIn(), true);
    int answered = 0;
    // The second score is above 2,147,483,647, so it would be damaged anywhere on the way that
    // held it in a signed 32-bit integer. Both are submitted before a frame runs, so two answers
    // are pending together.
    for (std::int64_t score : {std::int64_t{120}, std::int64_t{4'000'000'000}}) {
        // Adds 1 for true and 0 for false, so a total of 2 means that both scores were accepted.
        services_.SubmitScore("Leaderboard_Score", score, engine::Action<bool>::Of([&answered](bool ok) { answered += ok; }));
    }
    run_.Frames(2);
    EXPECT_EQ(answered, 2);
    const std::vector<std::string> lines = test::Lines(run_.saveFolder() / DesktopGameServices::kLeaderboardFile);
    ASSERT_EQ(lines.size(), 2u);
    const auto last = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(last["leaderboard"], "Leaderboard_Score");
    EXPECT_EQ(last["score"], 4'000'000'000LL);
}

TEST(DesktopGameServicesMemoryTest, WithoutASaveFolderSavedGamesFailWithOneLine) {
    engine::Runtime runtime;
    runtime.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
    auto& services = engine::GameObject::Create("Services").AddComponent<DesktopGameServices>();
    // With no delay, the single frame below is enough to finish signing in. The sign-in matters:
    // without it the commits would be refused as NotSignedIn and never show the effect of the
    // missing folder.
    services._signInDelay = 0.0f;
    services.Authenticate(engine::Action<bool>::Of([](bool) {}));
    runtime.Frame(test::ServiceTestRuntime::kFrame);
    ASSERT_TRUE(services.IsAuthenticated());
    std::vector<SavedGameStatus> answers;
    for (int i = 0; i < 2; ++i) {
        services.CommitSavedGame("game_save_name", "{}", "", engine::Action<SavedGameStatus>::Of([&answers](SavedGameStatus s) {
                                     answers.push_back(s);
                                 }));
    }
    runtime.Frame(test::ServiceTestRuntime::kFrame);
    EXPECT_EQ(answers, (std::vector<SavedGameStatus>{SavedGameStatus::Failed, SavedGameStatus::Failed}));
    // Each commit gets its own Failed answer, while the reason is logged once for both.
    EXPECT_EQ(runtime.LogCount("no save folder"), 1u);
}

}  // namespace
}  // namespace services
