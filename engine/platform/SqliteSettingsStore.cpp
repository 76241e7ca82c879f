#include "engine/platform/SqliteSettingsStore.h"

#include "engine/core/Log.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <system_error>

namespace engine {

struct SqliteSettingsStore::Failure {
    int code;
    std::string message;

    // Another process holding the file, a full disk, or a file we may not write says nothing
    // about the file itself.
    bool FileMayBeHealthy() const {
        const int primary = code & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
               primary == SQLITE_FULL || primary == SQLITE_INTERRUPT || primary == SQLITE_READONLY ||
               primary == SQLITE_PERM;
    }
};

void SqliteSettingsStore::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {
// Another process on the file (a tool; a second game is kept out by the folder lock) holds
// its write lock only for one short commit.
constexpr int kBusyTimeoutMs = 500;

// The kind column holds the index of the value's alternative in SettingsStore::Value.
constexpr int kIntKind = 0;
constexpr int kFloatKind = 1;
constexpr int kStringKind = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kSelect = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// Leaves a statement ready for its next use however the caller returns.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Bound without a copy (a null destructor): every caller resets the statement before the
// text it bound goes away.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), nullptr, SQLITE_UTF8);
}

// The integrity check can report every damaged page, a line each; the log gets one line.
std::string Summary(std::string_view report) {
    constexpr std::size_t kLimit = 200;
    std::string line(report.substr(0, kLimit));
    std::replace(line.begin(), line.end(), '\n', ' ');
    if (report.size() > kLimit) line += " ...";
    return line;
}

float ColumnFloat(sqlite3_stmt* statement, int column) {
    // SQLite keeps a NaN as NULL.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(statement, column));
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

// The batch's keys for a log line: "A", "B".
std::string Keys(const SettingsStore::Batch& batch) {
    std::string keys;
    for (const auto& [key, value] : batch.writes()) keys += fmt::format("{}\"{}\"", keys.empty() ? "" : ", ", key);
    return keys;
}

std::string ErrorText(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

// The lock cannot be taken because the folder cannot be written or used at all; opening the
// file says what is wrong, and no second game can write there either.
bool FolderRefusesWrites(int error) {
    return error == EACCES || error == EROFS || error == EPERM || error == ENOTDIR || error == ENOENT;
}

bool MayWrite(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0 || (errno != EACCES && errno != EROFS && errno != EPERM);
}

std::filesystem::path AsidePath(const std::filesystem::path& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::string base = fmt::format("{}.corrupt-{:%Y%m%dT%H%M%SZ}", path.string(), fmt::gmtime(now));
    std::filesystem::path aside = base;
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++copy) {
        aside = fmt::format("{}-{}", base, copy);
    }
    return aside;
}
}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& folder) : path_(folder / kFileName) {
    OpenFile(folder);
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::OpenFile(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Settings store: could not create the folder {}: {}", folder.string(), error.message());
    if (!ClaimFolder(folder)) return OpenMemory();

    std::optional<Failure> failure = TryOpen(path_.string());
    if (failure && MoveAside(*failure)) failure = TryOpen(path_.string());
    if (!failure) {
        durable_ = !readOnly_;
        if (readOnly_) {
            Log::Error("Settings store: {} is read-only; the game runs with the values it holds, and nothing it "
                       "changes in this run will be kept",
                       path_.string());
        }
        return;
    }
    Log::Error("Settings store: could not open {} ({}); settings are kept in memory for this run and will not be saved",
               path_.string(), failure->message);
    OpenMemory();
}

bool SqliteSettingsStore::ClaimFolder(const std::filesystem::path& folder) {
    lock_.emplace(folder);
    switch (lock_->state()) {
        case SaveFolderLock::State::Held: return true;
        case SaveFolderLock::State::InUse:
            folderInUse_ = true;
            Log::Error("Save folder {} is in use by another running game; this game will not use it", folder.string());
            return false;
        case SaveFolderLock::State::Unavailable:
            if (!FolderRefusesWrites(lock_->error())) {
                Log::Warning("Settings store: could not lock the save folder {} ({}); a second game on it would go "
                             "unnoticed",
                             folder.string(), std::strerror(lock_->error()));
            }
            return true;
    }
    return true;
}

void SqliteSettingsStore::OpenMemory() {
    if (std::optional<Failure> failure = TryOpen(":memory:")) {
        Log::Error("Settings store: no in-memory store either ({}); settings are not kept", failure->message);
    }
}

std::optional<SqliteSettingsStore::Failure> SqliteSettingsStore::TryOpen(const std::string& target) {
    sqlite3* rawDb = nullptr;
    const int openCode = sqlite3_open_v2(target.c_str(), &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(rawDb);
    if (openCode != SQLITE_OK) return Failure{openCode, ErrorText(db.get(), openCode)};
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;

    auto query = [&db](const char* sql, std::string& answer) -> std::optional<Failure> {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
        Statement statement(raw);
        if (code == SQLITE_OK) code = sqlite3_step(statement.get());
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            answer = text ? reinterpret_cast<const char*>(text) : "";
            return std::nullopt;
        }
        if (code == SQLITE_DONE) return std::nullopt;
        return Failure{code, ErrorText(db.get(), code)};
    };
    auto prepare = [&db](const char* sql, Statement& statement) -> std::optional<Failure> {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if (code != SQLITE_OK) return Failure{code, ErrorText(db.get(), code)};
        return std::nullopt;
    };

    std::string answer;
    if (auto failure = query("PRAGMA journal_mode=WAL", answer)) return failure;
    // The in-memory fallback answers "memory"; anything else still commits durably with the
    // rollback journal under synchronous=FULL, so it is worth a warning, not a fresh store.
    if (answer != "wal" && answer != "memory" && !readOnly) {
        Log::Warning("Settings store: {} runs with the {} journal, WAL is not available here", target, answer);
    }
    if (auto failure = query("PRAGMA synchronous=FULL", answer)) return failure;
    if (auto failure = query("PRAGMA quick_check", answer)) return failure;
    if (answer != "ok") return Failure{SQLITE_CORRUPT, fmt::format("integrity check failed: {}", Summary(answer))};
    if (auto failure = query(kCreateTable, answer)) return failure;

    Statement select, upsert, erase, eraseAll;
    if (auto failure = prepare(kSelect, select)) return failure;
    if (auto failure = prepare(kUpsert, upsert)) return failure;
    if (auto failure = prepare(kDelete, erase)) return failure;
    if (auto failure = prepare(kDeleteAll, eraseAll)) return failure;

    // The old statements go before the old connection they belong to.
    select_ = std::move(select);
    upsert_ = std::move(upsert);
    delete_ = std::move(erase);
    deleteAll_ = std::move(eraseAll);
    db_ = std::move(db);
    readOnly_ = readOnly;
    return std::nullopt;
}

bool SqliteSettingsStore::MoveAside(const Failure& failure) const {
    if (failure.FileMayBeHealthy()) return false;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return false;
    // What the player may not write is not ours to move.
    if (!MayWrite(path_)) return false;

    const std::filesystem::path aside = AsidePath(path_);
    std::filesystem::rename(path_, aside, error);
    if (error) {
        Log::Error("Settings store: {} is unreadable ({}) and could not be moved aside: {}", path_.string(),
                   failure.message, error.message());
        return false;
    }
    // The write-ahead log belongs to the damaged file: it goes along, under the name SQLite
    // pairs with the new one, so the pair can still be examined. The shared-memory index is
    // rebuilt from the log and is not worth keeping.
    std::filesystem::rename(path_.string() + "-wal", aside.string() + "-wal", error);
    std::filesystem::remove(path_.string() + "-shm", error);
    Log::Error("Settings store: {} is unreadable ({}); moved it aside to {} and started a fresh store",
               path_.string(), failure.message, aside.string());
    return true;
}

std::optional<SettingsStore::Value> SqliteSettingsStore::Load(std::string_view key) const {
    if (readOnly_) {
        if (auto changed = overlay_.find(key); changed != overlay_.end()) return changed->second;
        if (fileHidden_) return std::nullopt;
    }
    if (!select_) return std::nullopt;
    sqlite3_stmt* statement = select_.get();
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        Log::Error("Settings store: could not read \"{}\": {}", key, sqlite3_errmsg(db_.get()));
        return std::nullopt;
    }
    // Built in place: GCC 12 warns falsely about a moved variant holding a string.
    std::optional<Value> value;
    switch (sqlite3_column_int(statement, 0)) {
        case kIntKind: value.emplace(std::in_place_type<std::int32_t>, sqlite3_column_int(statement, 1)); break;
        case kFloatKind: value.emplace(std::in_place_type<float>, ColumnFloat(statement, 1)); break;
        case kStringKind: value.emplace(std::in_place_type<std::string>, ColumnText(statement, 1)); break;
        default: Log::Error("Settings store: \"{}\" holds a value of an unknown kind; it reads as absent", key);
    }
    return value;
}

void SqliteSettingsStore::Store(std::string_view key, const Value& value) {
    if (readOnly_) {
        overlay_.insert_or_assign(std::string(key), value);
        return;
    }
    if (!upsert_) return;
    if (auto error = Upsert(key, value)) Log::Error("Settings store: could not write \"{}\": {}", key, *error);
}

void SqliteSettingsStore::StoreAll(const Batch& batch) {
    if (readOnly_) {
        for (const auto& [key, value] : batch.writes()) overlay_.insert_or_assign(key, value);
        return;
    }
    if (!upsert_ || batch.writes().empty()) return;
    if (auto error = Transaction(batch)) {
        Log::Error("Settings store: could not write {} together ({}); none of them was written", Keys(batch), *error);
    }
}

void SqliteSettingsStore::Erase(std::string_view key) {
    if (readOnly_) {
        overlay_.insert_or_assign(std::string(key), std::nullopt);
        return;
    }
    if (!delete_) return;
    BindText(delete_.get(), 1, key);
    if (auto error = Run(delete_.get())) Log::Error("Settings store: could not delete \"{}\": {}", key, *error);
}

void SqliteSettingsStore::EraseAll() {
    if (readOnly_) {
        overlay_.clear();
        fileHidden_ = true;
        return;
    }
    if (!deleteAll_) return;
    if (auto error = Run(deleteAll_.get())) Log::Error("Settings store: could not delete all keys: {}", *error);
}

std::optional<std::string> SqliteSettingsStore::Run(sqlite3_stmt* statement) {
    ResetOnExit reset{statement};
    if (sqlite3_step(statement) == SQLITE_DONE) return std::nullopt;
    return std::string(sqlite3_errmsg(db_.get()));
}

std::optional<std::string> SqliteSettingsStore::Upsert(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = upsert_.get();
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const auto* number = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(statement, 3, *number);
    if (const auto* number = std::get_if<float>(&value)) sqlite3_bind_double(statement, 3, static_cast<double>(*number));
    if (const auto* text = std::get_if<std::string>(&value)) BindText(statement, 3, *text);
    return Run(statement);
}

std::optional<std::string> SqliteSettingsStore::Transaction(const Batch& batch) {
    // The write lock is taken before the first write, so waiting for another writer happens
    // here and never with half the batch written.
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db_.get()));
    }
    for (const auto& [key, value] : batch.writes()) {
        if (auto error = Upsert(key, value)) {
            RollBack();
            return fmt::format("\"{}\": {}", key, *error);
        }
    }
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
    std::string error = sqlite3_errmsg(db_.get());
    RollBack();
    return error;
}

void SqliteSettingsStore::RollBack() {
    // A failed write may have ended the transaction itself (a full disk, an I/O error).
    if (sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
