#pragma once

#include "engine/platform/SettingsStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The durable settings store: one SQLite file, "settings.db", in the given folder.
//
// Every write is its own transaction, committed in WAL mode with synchronous=FULL, so it is
// on disk when the call returns and a crash keeps either the old value or the new one.
// A file that cannot be read as our store (garbage, truncated, not a database, a directory)
// is renamed to "settings.db.corrupt-<UTC time>" and a fresh store is started; if even that
// fails, the store keeps values in memory for this run. Errors never escape: they are logged
// and a read gives the caller's default.
class SqliteSettingsStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    explicit SqliteSettingsStore(const std::filesystem::path& folder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // False when the file could not be opened and values live in memory only.
    bool durable() const { return durable_; }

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
    void Erase(std::string_view key) override;
    void EraseAll() override;

    void OpenFile(const std::filesystem::path& folder);
    std::optional<Failure> TryOpen(const std::string& target);
    bool MoveAside(const Failure& failure) const;
    // Steps a bound write to its end and clears it; the error text when it failed.
    std::optional<std::string> Run(sqlite3_stmt* statement);

    std::filesystem::path path_;
    bool durable_ = false;
    // Statements are finalized before the connection closes (declaration order).
    Connection db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace engine
