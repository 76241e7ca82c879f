#pragma once

#include "engine/platform/SaveFolderLock.h"
#include "engine/platform/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The durable settings store: one SQLite file, "settings.db", in the given folder.
//
// Every write is its own transaction, and a batch is one transaction, committed in WAL mode
// with synchronous=FULL: it is on disk when the call returns, and a crash keeps either the
// old values or the new ones. A batch that fails part-way is rolled back whole.
// A file that cannot be read as our store (garbage, truncated, not a database, a directory)
// is renamed to "settings.db.corrupt-<UTC time>" and a fresh store is started; if even that
// fails, the store keeps values in memory for this run. Errors never escape: they are logged
// and a read gives the caller's default.
//
// The store claims its folder (SaveFolderLock) for its whole life. A folder another store
// holds, in this process or another running game, is left alone: one log line, and values
// live in memory. A file the process may not write is read as it is and never moved aside;
// what changes in the run is kept in memory on top of it and lost at exit, which one log
// line says.
class SqliteSettingsStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    explicit SqliteSettingsStore(const std::filesystem::path& folder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // False when writes do not reach the file: it could not be opened, it is read-only, or
    // the folder is in use.
    bool durable() const { return durable_; }
    // Another store holds the folder; this one never opened its file.
    bool folderInUse() const { return folderInUse_; }
    // The file is read but cannot be written.
    bool readOnly() const { return readOnly_; }

private:
    struct Failure;
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    std::optional<Value> Load(std::string_view key) const override;
    void Store(std::string_view key, const Value& value) override;
    void StoreAll(const Batch& batch) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

    void OpenFile(const std::filesystem::path& folder);
    // False when another store holds the folder.
    bool ClaimFolder(const std::filesystem::path& folder);
    void OpenMemory();
    std::optional<Failure> TryOpen(const std::string& target);
    bool MoveAside(const Failure& failure) const;
    // Steps a bound write to its end and clears it; the error text when it failed.
    std::optional<std::string> Run(sqlite3_stmt* statement);
    std::optional<std::string> Upsert(std::string_view key, const Value& value);
    // Writes the batch in one transaction; the error text when it was rolled back.
    std::optional<std::string> Transaction(const Batch& batch);
    void RollBack();

    std::filesystem::path path_;
    bool durable_ = false;
    bool folderInUse_ = false;
    bool readOnly_ = false;
    // Changes to a read-only file: a value, or none for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> overlay_;
    // DeleteAll on a read-only file: its values read as absent.
    bool fileHidden_ = false;
    // Released after the connection closes (declaration order).
    std::optional<SaveFolderLock> lock_;
    // Statements are finalized before the connection closes (declaration order).
    Connection db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace engine
