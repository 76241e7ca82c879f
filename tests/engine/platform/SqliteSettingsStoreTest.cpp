/*
 * Tests what the SQLite store promises beyond the common contract: values outlive the process, a
 * damaged file is put aside, and a folder belongs to one running store at a time. Several tests
 * fork a child that uses the store and is killed with SIGKILL, then open the same folder in the
 * parent to see what survived. Others open the database with plain SQLite calls to play a second
 * program. Where the file cannot be used, the store is expected to carry on in memory and to log
 * why.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/engine/platform/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Reads in binary so that bytes can be compared exactly. A file that cannot be opened gives an
// empty string and no error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// Replaces the whole content, so nothing of a longer earlier file remains behind the new bytes.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Looks at the names directly in the folder, not in its subfolders, and in no particular order.
// The folder has to exist, because the iterator throws otherwise.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path DbPath() const { return folder_.path() / SqliteSettingsStore::kFileName; }

    Runtime runtime_;
    test::TempFolder folder_;
};

TEST_F(SqliteSettingsStoreTest, ValuesAndTheirTypesSurviveReopeningInANewFolder) {
    // Neither level exists yet, so the store has to create the whole path before it can open its
    // file.
    const std::filesystem::path nested = folder_.path() / "save" / "slot";
    {
        SqliteSettingsStore store(nested);
        EXPECT_TRUE(store.durable());
        store.SetInt("TutorialStage", 9);
        store.SetFloat("Volume", 0.75f);
        store.SetString("Language", "Farsi");
        store.SetInt("Order_0", 3);
        // The key changes from int to string before closing; after reopening, the int getter must
        // give its default, which shows that no old int row was left behind.
        store.SetString("Order_0", "replaced");
    }
    SqliteSettingsStore reopened(nested);
    EXPECT_EQ(reopened.GetInt("TutorialStage", 0), 9);
    EXPECT_EQ(reopened.GetFloat("Volume", 0.0f), 0.75f);
    EXPECT_EQ(reopened.GetString("Language", ""), "Farsi");
    EXPECT_EQ(reopened.GetString("Order_0", ""), "replaced");
    EXPECT_EQ(reopened.GetInt("Order_0", -1), -1);
}

TEST_F(SqliteSettingsStoreTest, TheFileUsesTheWriteAheadLog) {
    { SqliteSettingsStore store(folder_.path()); }
    // Write-ahead logging is recorded in the database file itself, so a separate connection can
    // still see it after the store has closed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Runs `step` for 0, 1, 2, ... in a forked child on the folder's store; the child reports
// each step once the call has returned and is killed with SIGKILL `delay` after its
// `reportsBeforeKill`th report. Gives the last step reported, or none when the child ended
// before it was killed.
std::optional<int> LastStepBeforeKill(const std::filesystem::path& folder, int reportsBeforeKill,
                                      std::chrono::microseconds delay,
                                      const std::function<void(SqliteSettingsStore&, int)>& step) {
    // Only a limit for a child that is never killed: it then leaves with code 1, which the parent
    // reads as a failed run.
    constexpr int kMaxSteps = 1'000'000;
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    // The child must not return from here, or it would go on running the rest of the test program
    // as a second copy. It leaves through _exit, which also skips the destructors and exit
    // handlers copied from the parent.
    if (child == 0) {
        close(channel[0]);
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        SqliteSettingsStore store(folder);
        for (int i = 0; i < kMaxSteps; ++i) {
            step(store, i);
            // Sent only after the step has returned, so a number in the pipe means that the store
            // had accepted that step.
            if (write(channel[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(1);
    }
    // The parent has to give up its own copy of the write end; otherwise the pipe would never
    // report its end and the draining loop below would block for good.
    close(channel[1]);
    int reported = -1;
    int received = 0;
    // Ends early when the child closes the pipe by exiting, so a failed child does not leave the
    // parent waiting.
    for (int index; received < reportsBeforeKill && read(channel[0], &index, sizeof index) == sizeof index; ++received) {
        reported = index;
    }
    // The child goes on working during this wait, which moves the kill to a different point of a
    // later write.
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    // Reports sent before the kill are still in the pipe.
    for (int index; read(channel[0], &index, sizeof index) == sizeof index;) reported = index;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exited by itself was not interrupted, so its run proves nothing about a kill
    // and gives no value.
    if (!WIFSIGNALED(status)) return std::nullopt;
    return reported;
}

// Every reported write must be there, and whatever was in flight is either absent or whole.
TEST_F(SqliteSettingsStoreTest, KeepsEveryAcknowledgedWriteWhenKilledMidStream) {
    constexpr int kAcknowledgementsBeforeKill = 200;
    // Lengths vary from 0 to 96 characters and the step number comes last, so both a cut-off text
    // and one from another step are noticed. Step 100 gives {"Items":[xxx]}-100, as 100 % 97 is 3.
    auto text = [](int i) { return fmt::format("{{\"Items\":[{}]}}-{}", std::string(static_cast<std::size_t>(i % 97), 'x'), i); };
    const std::optional<int> last = LastStepBeforeKill(folder_.path(), kAcknowledgementsBeforeKill, {},
                                                       [&text](SqliteSettingsStore& store, int i) {
                                                           store.SetInt(fmt::format("Int_{}", i), i * 7 - 3);
                                                           store.SetString(fmt::format("Text_{}", i), text(i));
                                                       });
    ASSERT_TRUE(last) << "the child ended before it was killed";
    const int acknowledged = *last;
    // Steps count from 0, so 200 reports mean that step 199 at least was acknowledged.
    ASSERT_GE(acknowledged, kAcknowledgementsBeforeKill - 1);

    // The child has been waited for by now, so its hold on the folder is gone and opening recovers
    // whatever it left in the log.
    SqliteSettingsStore reopened(folder_.path());
    for (int i = 0; i <= acknowledged; ++i) {
        ASSERT_EQ(reopened.GetInt(fmt::format("Int_{}", i), -1), i * 7 - 3) << i;
        ASSERT_EQ(reopened.GetString(fmt::format("Text_{}", i), ""), text(i)) << i;
    }
    // The next step may have been cut between its two separate writes, so its int can be there
    // without its text. Either may be absent, but one that is present must be complete.
    const int inFlight = acknowledged + 1;
    if (reopened.HasKey(fmt::format("Int_{}", inFlight))) {
        EXPECT_EQ(reopened.GetInt(fmt::format("Int_{}", inFlight), -1), inFlight * 7 - 3);
    }
    if (reopened.HasKey(fmt::format("Text_{}", inFlight))) {
        EXPECT_EQ(reopened.GetString(fmt::format("Text_{}", inFlight), ""), text(inFlight));
    }
    // The child reports a step before it starts the next, and the pipe was read to its end, so the
    // step after the one in flight cannot have begun.
    EXPECT_FALSE(reopened.HasKey(fmt::format("Int_{}", inFlight + 1)));
}

// Each step rewrites the same keys as one batch. A kill right after a report lands in the
// next step's first write, so each round waits a little longer before it kills. Written one by
// one, the keys would then be caught half old and half new; a batch leaves the reported step
// or the one in flight, whole.
TEST_F(SqliteSettingsStoreTest, ABatchKilledMidWriteLeavesTheOldValuesOrTheNewNeverAMix) {
    constexpr int kStepsBeforeKill = 5;
    constexpr int kKeys = 24;
    auto key = [](int k) { return fmt::format("Table_{}", k); };
    // The step number comes first so that it can be read back, and the length grows with the key:
    // key 0 has no filler and key 23 has 50 * 23 = 1150 characters, which makes the batch long
    // enough to be caught part way.
    auto text = [](int step, int k) { return fmt::format("{}-{}", step, std::string(static_cast<std::size_t>(50 * k), 'c')); };
    for (const int delay : {100, 300, 1000, 3000}) {
        SCOPED_TRACE(fmt::format("killed {} µs after a report", delay));
        // Each delay gets its own folder, so values from an earlier round cannot be taken for this
        // one's.
        const std::filesystem::path round = folder_.path() / std::to_string(delay);
        const std::optional<int> last = LastStepBeforeKill(
            round, kStepsBeforeKill, std::chrono::microseconds(delay), [&](SqliteSettingsStore& store, int step) {
                SettingsStore::Batch batch;
                for (int k = 0; k < kKeys; ++k) batch.SetString(key(k), text(step, k));
                store.Write(batch);
            });
        ASSERT_TRUE(last) << "the child ended before it was killed";
        ASSERT_GE(*last, kStepsBeforeKill - 1);

        SqliteSettingsStore reopened(round);
        // atoi stops at the dash, so a value beginning "6-" gives step 6. That one key decides
        // which step the remaining keys are compared with.
        const int kept = std::atoi(reopened.GetString(key(0), "").c_str());
        // The step in flight may have been committed just before its report was sent, so one
        // beyond the last report is valid too.
        EXPECT_TRUE(kept == *last || kept == *last + 1) << kept << " kept, " << *last << " reported";
        for (int k = 0; k < kKeys; ++k) EXPECT_EQ(reopened.GetString(key(k), ""), text(kept, k)) << key(k);
    }
}

// A write refused halfway through a batch (here by a trigger another program put on the
// table) takes the batch's earlier writes back with it, and the store goes on.
TEST_F(SqliteSettingsStoreTest, ABatchRefusedPartWayWritesNothing) {
    SqliteSettingsStore store(folder_.path());
    store.SetString("ActiveDroppablesState", "old coins");
    store.SetString("ActiveCollectablesState", "old prizes");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // RAISE(ABORT) undoes only the statement that hit the trigger and leaves the surrounding
    // transaction open. The earlier write of the batch therefore disappears only if the store
    // itself rolls back.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'Refused' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    // The refused key stands in the middle, so there is one write before it to take back and one
    // after it that must not happen.
    store.Write(SettingsStore::Batch()
                    .SetString("ActiveDroppablesState", "new coins")
                    .SetString("Refused", "x")
                    .SetString("ActiveCollectablesState", "new prizes"));
    // The message lists the batch's keys in order and then names the one that failed, with
    // SQLite's own reason.
    EXPECT_TRUE(runtime_.LogContains("could not write \"ActiveDroppablesState\", \"Refused\", "
                                     "\"ActiveCollectablesState\" together (\"Refused\": refused); none of them "
                                     "was written"));
    EXPECT_EQ(store.GetString("ActiveDroppablesState", ""), "old coins");
    EXPECT_EQ(store.GetString("ActiveCollectablesState", ""), "old prizes");
    EXPECT_FALSE(store.HasKey("Refused"));

    // The same batch without the refused key has to succeed, which it could not if the failed
    // transaction were still open.
    store.Write(SettingsStore::Batch()
                    .SetString("ActiveDroppablesState", "new coins")
                    .SetString("ActiveCollectablesState", "new prizes"));
    EXPECT_EQ(store.GetString("ActiveDroppablesState", ""), "new coins");
    EXPECT_EQ(store.GetString("ActiveCollectablesState", ""), "new prizes");
}

// One way to spoil a store. The function gets the database path before the tested store is opened
// and creates whatever it needs there itself.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& db)> apply;
};

// Writes enough that the file spans many pages, then closes it cleanly.
void WriteRealStore(const std::filesystem::path& folder) {
    // 300 values of 1000 bytes make roughly 300 KB. The store closes when the function returns, so
    // the caller can change the file with no connection open on it.
    SqliteSettingsStore store(folder);
    for (int i = 0; i < 300; ++i) store.SetString(fmt::format("Order_{}", i), std::string(1000, 'o'));
}

// Adds the parameter to the existing fixture. WithParamInterface is used because the fixture
// already derives from Test, which TestWithParam would bring in a second time.
class DamagedStoreTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreKeepsNewValues) {
    GetParam().apply(DbPath());
    // One of the damages puts a directory at the path; it must be moved aside as well but has no
    // bytes to compare.
    const bool wasFile = std::filesystem::is_regular_file(DbPath());
    const std::string damagedBytes = wasFile ? ReadAll(DbPath()) : "";
    {
        SqliteSettingsStore store(folder_.path());
        EXPECT_TRUE(store.durable());
        EXPECT_TRUE(runtime_.LogContains("moved it aside to"));
        // The new store starts empty, even when the damaged file once held this key.
        EXPECT_FALSE(store.HasKey("Order_0"));
        store.SetInt("TutorialStage", 3);
        store.SetString("Language", "English");
    }
    const std::vector<std::filesystem::path> aside = FilesStartingWith(folder_.path(), "settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(runtime_.LogContains(aside.front().string()));
    if (wasFile) {
        // Moving aside must leave the damaged bytes as they were, so that they can still be looked
        // into afterwards.
        EXPECT_EQ(ReadAll(aside.front()), damagedBytes);
    }

    // Opening again must accept the fresh file: the new values are read and the number of files
    // put aside stays at one.
    SqliteSettingsStore reopened(folder_.path());
    EXPECT_EQ(reopened.GetInt("TutorialStage", 0), 3);
    EXPECT_EQ(reopened.GetString("Language", ""), "English");
    EXPECT_EQ(FilesStartingWith(folder_.path(), "settings.db.corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const std::filesystem::path& db) {
                   std::string bytes(8192, '\0');
                   // A fixed formula gives the same bytes in each run, starting 7, 138, 18, which
                   // is not how an SQLite file begins.
                   for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
                   WriteAll(db, bytes);
               }},
        Damage{"PlainText", [](const std::filesystem::path& db) { WriteAll(db, "{\"Language\":\"Farsi\"}\n"); }},
        Damage{"TruncatedToHalf",
               [](const std::filesystem::path& db) {
                   WriteRealStore(db.parent_path());
                   // The header at the front survives while later pages are missing, so the file
                   // still starts like a database.
                   std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
               }},
        Damage{"TruncatedInsideTheHeader",
               [](const std::filesystem::path& db) {
                   WriteRealStore(db.parent_path());
                   // The SQLite header takes up 100 bytes, so at 60 even that is incomplete.
                   std::filesystem::resize_file(db, 60);
               }},
        Damage{"PagesOverwritten",
               [](const std::filesystem::path& db) {
                   WriteRealStore(db.parent_path());
                   std::string bytes = ReadAll(db);
                   // The first 4096 bytes, header included, stay intact and the damage begins
                   // after them, so a check of the header alone would take this file for a good
                   // one.
                   for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5a';
                   WriteAll(db, bytes);
               }},
        Damage{"DirectoryInItsPlace", [](const std::filesystem::path& db) { std::filesystem::create_directories(db / "x"); }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return param.param.name; });

TEST_F(SqliteSettingsStoreTest, AWriteThatCannotBeCommittedIsLoggedAndTheStoreGoesOn) {
    SqliteSettingsStore store(folder_.path());
    store.SetInt("CoinOfferCount", 1);

    // A second writer (another copy of the game) holds the write lock past our patience.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. In
    // write-ahead mode others can still read, which is why the store can return the old value
    // below while its writes fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("CoinOfferCount", 2);
    EXPECT_TRUE(runtime_.LogContains("could not write \"CoinOfferCount\""));
    store.Write(SettingsStore::Batch().SetInt("CoinOfferCount", 2).SetInt("Coins", 10));
    EXPECT_TRUE(runtime_.LogContains("could not write \"CoinOfferCount\", \"Coins\" together"));
    // The failed write must not leave its value visible in this run either: the store still
    // answers 1, not 2.
    EXPECT_EQ(store.GetInt("CoinOfferCount", 0), 1);
    EXPECT_FALSE(store.HasKey("Coins"));
    // Releases the lock, so the next SetInt shows that the earlier failures did not leave the
    // store stuck.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    store.SetInt("CoinOfferCount", 3);
    EXPECT_EQ(store.GetInt("CoinOfferCount", 0), 3);
}

TEST_F(SqliteSettingsStoreTest, WithNoUsableFolderValuesLiveInMemoryForTheRun) {
    // A plain file at the folder's path stops the folder from being created even for root, which
    // permission bits would not.
    const std::filesystem::path blocked = folder_.path() / "blocked";
    WriteAll(blocked, "a file where the folder should be");
    SqliteSettingsStore store(blocked);
    EXPECT_FALSE(store.durable());
    EXPECT_TRUE(runtime_.LogContains("kept in memory for this run"));
    store.SetString("Language", "Farsi");
    EXPECT_EQ(store.GetString("Language", ""), "Farsi");
    EXPECT_EQ(ReadAll(blocked), "a file where the folder should be");
}


// Two stores in one process compete for the folder just as two games would. The second works on
// values of its own in memory, so neither its SetInt nor its DeleteAll may reach the first one's
// 120 coins.
TEST_F(SqliteSettingsStoreTest, ASecondStoreOnAHeldFolderLeavesItsFileAlone) {
    SqliteSettingsStore first(folder_.path());
    first.SetInt("Coins", 120);
    {
        SqliteSettingsStore second(folder_.path());
        EXPECT_TRUE(second.folderInUse());
        EXPECT_FALSE(second.durable());
        EXPECT_EQ(runtime_.LogCount("is in use by another running game"), 1u);
        EXPECT_FALSE(second.HasKey("Coins")) << "it never opened the file";
        second.SetInt("Coins", 5);
        EXPECT_EQ(second.GetInt("Coins", 0), 5);
        second.DeleteAll();
    }
    EXPECT_EQ(first.GetInt("Coins", 0), 120);
    EXPECT_FALSE(first.folderInUse());
}

// The hold ends with the store object, not with the process, so a second store in the same run can
// take the folder and read the file.
TEST_F(SqliteSettingsStoreTest, TheFolderIsFreeAgainOnceItsStoreIsGone) {
    { SqliteSettingsStore first(folder_.path()); first.SetString("Language", "Farsi"); }
    SqliteSettingsStore next(folder_.path());
    EXPECT_FALSE(next.folderInUse());
    EXPECT_TRUE(next.durable());
    EXPECT_EQ(next.GetString("Language", ""), "Farsi");
    EXPECT_FALSE(runtime_.LogContains("in use"));
}

// A child process holds the folder the way another running game would; once it is killed,
// with no chance to clean up, the folder is free.
TEST_F(SqliteSettingsStoreTest, AFolderHeldByAnotherProcessIsRefusedUntilThatProcessDies) {
    // The pipe makes the parent wait until the child's store is open. Without it the parent might
    // open the folder first and the child would be the one refused.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteSettingsStore store(folder_.path());
        store.SetInt("Level", 7);
        // Tells the parent whether the child really got the folder: 'y' for held, 'n' when it was
        // already in use.
        const char held = store.folderInUse() ? 'n' : 'y';
        if (write(ready[1], &held, 1) != 1) _exit(2);
        // Keeps the process and its open store alive until the kill arrives.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes the read return 0, which
    // fails the assertion instead of blocking.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    {
        SqliteSettingsStore refused(folder_.path());
        EXPECT_TRUE(refused.folderInUse());
        // The child stored 7, but a refused store does not look into the file and gives the
        // default.
        EXPECT_EQ(refused.GetInt("Level", 0), 0);
    }
    kill(child, SIGKILL);
    int status = 0;
    // kill returns before the process is necessarily gone. Waiting for its end makes sure the
    // folder is free before the next store tries it.
    waitpid(child, &status, 0);

    SqliteSettingsStore after(folder_.path());
    EXPECT_FALSE(after.folderInUse());
    EXPECT_EQ(after.GetInt("Level", 0), 7);
}

// Runs `body` where the permission bits bind: as root, in a child that becomes nobody, since
// root writes read-only files. Gives the child's exit code; 77 when it could not drop root.
int WithoutRoot(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The group has to be changed first, because a process that has given up root may no
        // longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        // Becomes the current runtime in the child, so the log lines counted by the body start
        // from none.
        Runtime runtime;
        body();
        // Failures noted in the child do not reach the parent's test results, so the exit code
        // carries them: 1 for failed checks, 0 for none.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which is neither success nor the 77 that skips the test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SqliteSettingsStoreTest, AReadOnlyFileIsReadAndKeptAsItIs) {
    { SqliteSettingsStore writer(folder_.path()); writer.SetInt("Coins", 340); writer.SetString("Language", "Farsi"); }
    // Read after the writer has closed, when its changes are in the main file, so a later
    // difference can only come from the store opened on the read-only file.
    const std::string before = ReadAll(DbPath());
    // The child may run as another user, so the folder is opened to everyone. Only the database
    // file itself refuses writes.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
    std::filesystem::permissions(DbPath(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);

    const int code = WithoutRoot([this] {
        SqliteSettingsStore store(folder_.path());
        EXPECT_TRUE(store.readOnly());
        EXPECT_FALSE(store.durable());
        // The child's own runtime, not the fixture's copy, receives the log lines of this store.
        const Runtime& runtime = Runtime::Current();
        EXPECT_EQ(runtime.LogCount("is read-only"), 1u);
        EXPECT_FALSE(runtime.LogContains("unreadable"));
        EXPECT_EQ(store.GetInt("Coins", 0), 340);
        // Changes are laid over the values read from the file for this run only. The delete below
        // must likewise hide a key that the file still contains.
        store.SetInt("Coins", 341);
        store.DeleteKey("Language");
        EXPECT_EQ(store.GetInt("Coins", 0), 341) << "the run sees its own changes";
        EXPECT_FALSE(store.HasKey("Language"));
        store.Write(SettingsStore::Batch().SetInt("Coins", 342).SetString("Language", "English"));
        EXPECT_EQ(store.GetInt("Coins", 0), 342);
        EXPECT_EQ(store.GetString("Language", ""), "English");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Coins"));
        // Counts the store's lines after several changes: the notice from opening is the only one,
        // so saving often does not flood the log.
        EXPECT_EQ(runtime.LogCount("Settings store"), 1u) << "no line per write";
    });
    if (code == 77) GTEST_SKIP() << "could not drop root to make the file read-only";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(DbPath()), before);
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "settings.db.corrupt-").empty());
}

TEST_F(SqliteSettingsStoreTest, ADamagedReadOnlyFileIsNotMovedAside) {
    WriteAll(DbPath(), "not a database, and not ours to move");
    // Renaming a file needs write permission on its folder, not on the file, so a move would be
    // possible here. That it does not happen is the store's own choice.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
    std::filesystem::permissions(DbPath(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const int code = WithoutRoot([this] {
        SqliteSettingsStore store(folder_.path());
        EXPECT_FALSE(store.durable());
        // The damaged file cannot be replaced, so the value is held in memory and the run can
        // still use its settings.
        store.SetInt("Coins", 3);
        EXPECT_EQ(store.GetInt("Coins", 0), 3);
    });
    if (code == 77) GTEST_SKIP() << "could not drop root to make the file read-only";
    EXPECT_EQ(code, 0);
    // Neither the content nor the place of the file may have changed, and no copy may have been
    // put beside it.
    EXPECT_EQ(ReadAll(DbPath()), "not a database, and not ours to move");
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "settings.db.corrupt-").empty());
}

}  // namespace
}  // namespace engine
