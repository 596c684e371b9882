#include "server/accounts/accounts.h"

#include <sqlite3.h>

#include "server/accounts/database_file.h"

namespace vh::server {

namespace {

// Texts from the wire are bytes in the client's code page, not UTF-8: they are bound and read
// as blobs, so SQLite neither checks nor converts them.
void BindBytes(sqlite3_stmt* statement, int index, const std::string& bytes) {
  sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                    SQLITE_TRANSIENT);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return data == nullptr ? std::string()
                         : std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Runs a prepared statement that returns no rows, then resets it.
Accounts::Result Run(sqlite3* db, sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_CONSTRAINT) return Accounts::Result::kExists;
  if (rc != SQLITE_DONE) return Accounts::Result::kFailed;
  return sqlite3_changes(db) > 0 ? Accounts::Result::kDone : Accounts::Result::kMissing;
}

}  // namespace

Accounts::~Accounts() {
  for (sqlite3_stmt* s : {find_, create_, set_hash_, set_operator_, set_guild_, save_}) {
    sqlite3_finalize(s);
  }
  if (db_ != nullptr) sqlite3_close(db_);
}

std::string Accounts::LastError() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "no database";
}

bool Accounts::Prepare(sqlite3_stmt*& statement, const char* sql, std::string& error) {
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK) return true;
  error = std::string("database: ") + sqlite3_errmsg(db_);
  return false;
}

bool Accounts::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Accounts::Open(const std::string& file, std::string& error, const std::string& create_below,
                    bool alone) {
  if (file.empty()) {
    error =
        "no database file: give --db FILE or 'database' in the configuration, or set "
        "STATE_DIRECTORY, XDG_STATE_HOME or HOME";
    return false;
  }
  if (!file_.Claim(file, create_below, alone, error)) return false;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    error = file + ": " + LastError();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL: a save every minute is one short write; a crash loses at most the open transaction.
  if (file != ":memory:" && !Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;")) {
    error = file + ": " + LastError();
    return false;
  }
  if (!MigrateSchema(db_, error)) {
    error = file + ": " + error;
    return false;
  }
  return Prepare(
             find_,
             "SELECT hash, operator, guild, placed, x, y, dir, body, sheet, world FROM accounts "
             "WHERE id = ?1",
             error) &&
         Prepare(create_, "INSERT INTO accounts (id, hash) VALUES (?1, ?2)", error) &&
         Prepare(set_hash_, "UPDATE accounts SET hash = ?2 WHERE id = ?1", error) &&
         Prepare(set_operator_, "UPDATE accounts SET operator = ?2 WHERE id = ?1", error) &&
         Prepare(set_guild_, "UPDATE accounts SET guild = ?2 WHERE id = ?1", error) &&
         Prepare(
             save_,
             "UPDATE accounts SET placed = ?2, x = ?3, y = ?4, dir = ?5, body = ?6, sheet = ?7, "
             "world = ?8 "
             "WHERE id = ?1",
             error);
}

Accounts::Result Accounts::Find(const std::string& id, Account& account) {
  if (db_ == nullptr) return Result::kFailed;
  BindBytes(find_, 1, id);
  const int rc = sqlite3_step(find_);
  Result result = Result::kFailed;
  if (rc == SQLITE_ROW) {
    account = Account{};
    account.id = id;
    account.hash = reinterpret_cast<const char*>(sqlite3_column_text(find_, 0));
    account.is_operator = sqlite3_column_int(find_, 1) != 0;
    account.guild = ColumnBytes(find_, 2);
    CharacterState& c = account.character;
    c.name = id;
    c.placed = sqlite3_column_int(find_, 3) != 0;
    c.x = static_cast<uint16_t>(sqlite3_column_int(find_, 4));
    c.y = static_cast<uint16_t>(sqlite3_column_int(find_, 5));
    c.dir = static_cast<uint16_t>(sqlite3_column_int(find_, 6));
    c.body = static_cast<uint8_t>(sqlite3_column_int(find_, 7));
    const std::string sheet = ColumnBytes(find_, 8);
    c.has_sheet = !sheet.empty();
    c.world = static_cast<uint8_t>(sqlite3_column_int(find_, 9));
    if (c.has_sheet) {
      c.sheet =
          DecodeSheet(std::span(reinterpret_cast<const uint8_t*>(sheet.data()), sheet.size()));
    }
    result = Result::kDone;
  } else if (rc == SQLITE_DONE) {
    result = Result::kMissing;
  }
  sqlite3_reset(find_);
  sqlite3_clear_bindings(find_);
  return result;
}

Accounts::Result Accounts::Create(const std::string& id, const std::string& hash) {
  if (db_ == nullptr) return Result::kFailed;
  BindBytes(create_, 1, id);
  sqlite3_bind_text(create_, 2, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
  return Run(db_, create_);
}

Accounts::Result Accounts::SetHash(const std::string& id, const std::string& hash) {
  if (db_ == nullptr) return Result::kFailed;
  BindBytes(set_hash_, 1, id);
  sqlite3_bind_text(set_hash_, 2, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
  return Run(db_, set_hash_);
}

Accounts::Result Accounts::SetOperator(const std::string& id, bool is_operator) {
  if (db_ == nullptr) return Result::kFailed;
  BindBytes(set_operator_, 1, id);
  sqlite3_bind_int(set_operator_, 2, is_operator ? 1 : 0);
  return Run(db_, set_operator_);
}

Accounts::Result Accounts::SetGuild(const std::string& id, const std::string& guild) {
  if (db_ == nullptr) return Result::kFailed;
  BindBytes(set_guild_, 1, id);
  BindBytes(set_guild_, 2, guild);
  return Run(db_, set_guild_);
}

Accounts::Result Accounts::SaveCharacters(
    const std::vector<std::pair<std::string, CharacterState>>& states) {
  if (db_ == nullptr) return Result::kFailed;
  if (states.empty()) return Result::kDone;
  if (!Exec("BEGIN")) return Result::kFailed;
  for (const auto& [id, c] : states) {
    BindBytes(save_, 1, id);
    sqlite3_bind_int(save_, 2, c.placed ? 1 : 0);
    sqlite3_bind_int(save_, 3, c.x);
    sqlite3_bind_int(save_, 4, c.y);
    sqlite3_bind_int(save_, 5, c.dir);
    sqlite3_bind_int(save_, 6, c.body);
    const std::vector<uint8_t> sheet = c.has_sheet ? EncodeSheet(c.sheet) : std::vector<uint8_t>();
    sqlite3_bind_int(save_, 8, c.world);
    sqlite3_bind_blob(save_, 7, sheet.empty() ? "" : static_cast<const void*>(sheet.data()),
                      static_cast<int>(sheet.size()), SQLITE_TRANSIENT);
    if (Run(db_, save_) == Result::kFailed) {
      Exec("ROLLBACK");
      return Result::kFailed;
    }
  }
  return Exec("COMMIT") ? Result::kDone : Result::kFailed;
}

}  // namespace vh::server
