#include "server/accounts/database_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace vh::server {

namespace {

namespace fs = std::filesystem;

bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool HasColumn(sqlite3* db, const char* table, const char* column) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql =
      std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = '" + column + "'";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return false;
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

// Adds a column unless a file made before the versions were counted has it already.
bool AddColumn(sqlite3* db, const char* table, const char* column, const char* definition) {
  if (HasColumn(db, table, column)) return true;
  return Exec(db, std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + definition);
}

// The steps, oldest first: step i brings a file of version i to version i + 1. Files from
// before the versions were counted are version 0 and may hold any earlier form of the tables,
// so the first steps look before they change. A new change to the tables is a new step at the
// end; a step is never changed once released.
using Step = bool (*)(sqlite3* db);
const Step kSteps[] = {
    [](sqlite3* db) {
      return Exec(db,
                  "CREATE TABLE IF NOT EXISTS accounts ("
                  " id BLOB PRIMARY KEY NOT NULL,"
                  " hash TEXT NOT NULL,"
                  " operator INTEGER NOT NULL DEFAULT 0,"
                  " guild BLOB NOT NULL DEFAULT x'',"
                  " created INTEGER NOT NULL DEFAULT (strftime('%s','now')),"
                  " placed INTEGER NOT NULL DEFAULT 0,"
                  " x INTEGER NOT NULL DEFAULT 0,"
                  " y INTEGER NOT NULL DEFAULT 0,"
                  " dir INTEGER NOT NULL DEFAULT 4,"
                  " body INTEGER NOT NULL DEFAULT 0)");
    },
    [](sqlite3* db) { return AddColumn(db, "accounts", "sheet", "BLOB NOT NULL DEFAULT x''"); },
    [](sqlite3* db) { return AddColumn(db, "accounts", "world", "INTEGER NOT NULL DEFAULT 0"); },
    [](sqlite3* db) {
      return Exec(db,
                  "CREATE TABLE IF NOT EXISTS notices ("
                  " board INTEGER NOT NULL,"
                  " number INTEGER NOT NULL,"
                  " author BLOB NOT NULL,"
                  " title BLOB NOT NULL,"
                  " text BLOB NOT NULL,"
                  " posted INTEGER NOT NULL DEFAULT (strftime('%s','now')),"
                  " PRIMARY KEY (board, number))");
    },
};

int ReadVersion(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) != SQLITE_OK) {
    return -1;
  }
  const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  return version;
}

// Creates the folders of path that are missing, below base, for the owner only.
bool MakeFolders(const fs::path& folder, const fs::path& base, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  const fs::path parent = folder.parent_path();
  const bool may_create = base.empty() ? fs::is_directory(parent, ec)
                                       : folder != base && parent != folder &&
                                             folder.string().rfind(base.string() + "/", 0) == 0;
  if (!may_create) {
    error = "the folder " + folder.string() + " does not exist";
    return false;
  }
  if (!base.empty() && !MakeFolders(parent, base, error)) return false;
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "cannot create " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

int SchemaVersion() {
  return static_cast<int>(std::size(kSteps));
}

DatabaseFile::~DatabaseFile() {
  if (lock_fd_ >= 0) close(lock_fd_);
}

bool DatabaseFile::Claim(const std::string& file, const std::string& create_below, bool alone,
                         std::string& error) {
  if (file == ":memory:") return true;
  const fs::path path = fs::path(file).lexically_normal();
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!MakeFolders(folder, fs::path(create_below).lexically_normal(), error)) {
    error = "cannot place the database " + file + ": " + error;
    return false;
  }
  // The mode counts only when the file is made here: the owner alone reads it, and SQLite
  // gives its journal files the same mode.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot open " + file + ": " + std::strerror(errno);
    return false;
  }
  // flock is apart from the POSIX locks SQLite takes. The descriptor stays open for as long as
  // the database is: closing another descriptor of the file would drop SQLite's locks.
  if (alone && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    close(fd);
    error = why == EWOULDBLOCK ? file + " is in use by another server (one server per database)"
                               : "cannot lock " + file + ": " + std::strerror(why);
    return false;
  }
  lock_fd_ = fd;
  return true;
}

bool MigrateSchema(sqlite3* db, std::string& error) {
  const int version = ReadVersion(db);
  if (version < 0) {
    error = std::string("cannot read the schema version: ") + sqlite3_errmsg(db);
    return false;
  }
  if (version > SchemaVersion()) {
    error = "the database has schema version " + std::to_string(version) +
            ", made by a newer server (this one knows up to " + std::to_string(SchemaVersion()) +
            ")";
    return false;
  }
  for (int step = version; step < SchemaVersion(); ++step) {
    const bool done = Exec(db, "BEGIN IMMEDIATE") && kSteps[step](db) &&
                      Exec(db, "PRAGMA user_version = " + std::to_string(step + 1)) &&
                      Exec(db, "COMMIT");
    if (!done) {
      error = "cannot bring the database to schema version " + std::to_string(step + 1) + ": " +
              sqlite3_errmsg(db);
      Exec(db, "ROLLBACK");
      return false;
    }
  }
  return true;
}

}  // namespace vh::server
