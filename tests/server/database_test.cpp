// The account database file: made for its owner only, one server at a time, and brought up to
// date from the files older servers wrote.
#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/work_file.h"
#include "server/accounts/accounts.h"
#include "server/accounts/database_file.h"

namespace vh::server {
namespace {

namespace fs = std::filesystem;

std::string Fresh(const std::string& name) {
  const std::string path = vh::testing::WorkFile("database_" + name);
  fs::remove_all(path);
  return path;
}

int ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

int UserVersion(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
  const int v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  return v;
}

void RunSql(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(DatabaseFile, MadeForTheOwnerOnlyAndOnlyBelowItsBase) {
  const std::string base = Fresh("place");
  fs::create_directories(base);
  const mode_t old_mask = umask(0);  // even a process that would make everything world-writable
  {
    Accounts accounts;
    std::string error;
    const std::string file = base + "/state/varnholt/server.db";
    ASSERT_TRUE(accounts.Open(file, error, base)) << error;
    EXPECT_EQ(accounts.Create("hero", "h"), Accounts::Result::kDone);
    EXPECT_EQ(ModeOf(base + "/state"), 0700);
    EXPECT_EQ(ModeOf(base + "/state/varnholt"), 0700);
    EXPECT_EQ(ModeOf(file), 0600);
    EXPECT_EQ(ModeOf(file + "-wal"), 0600);
  }
  umask(old_mask);
  // Without a base only the file's own folder is made, and only when its parent exists.
  {
    Accounts accounts;
    std::string error;
    ASSERT_TRUE(accounts.Open(base + "/own/server.db", error)) << error;
    EXPECT_EQ(ModeOf(base + "/own"), 0700);
  }
  const struct {
    std::string file, below;
  } refused[] = {
      {base + "/missing/deeper/server.db", ""},
      {base + "/nonexistent/.local/state/varnholt/server.db", base + "/nonexistent"},
  };
  for (const auto& r : refused) {
    Accounts accounts;
    std::string error;
    EXPECT_FALSE(accounts.Open(r.file, error, r.below));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(base + "/missing"));
  EXPECT_FALSE(fs::exists(base + "/nonexistent"));
}

TEST(DatabaseFile, OneServerAtATimeAndTheFileIsFreeAfterIt) {
  const std::string file = Fresh("locked.db");
  std::string error;
  {
    Accounts first;
    ASSERT_TRUE(first.Open(file, error)) << error;
    Accounts second;
    EXPECT_FALSE(second.Open(file, error));
    EXPECT_NE(error.find("in use by another server"), std::string::npos) << error;
    // Another program still reads it while the server has it.
    ASSERT_EQ(first.Create("hero", "h"), Accounts::Result::kDone);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT count(*) FROM accounts", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    sqlite3_finalize(s);
    // The shell's .backup: a copy made page by page through SQLite's own locks.
    const std::string copy = Fresh("locked_copy.db");
    sqlite3* target = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &target), SQLITE_OK);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", reader, "main");
    ASSERT_NE(backup, nullptr) << sqlite3_errmsg(target);
    EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
    sqlite3_backup_finish(backup);
    sqlite3_close(target);
    sqlite3_close(reader);
    Accounts restored;
    ASSERT_TRUE(restored.Open(copy, error)) << error;
    Account hero;
    EXPECT_EQ(restored.Find("hero", hero), Accounts::Result::kDone);
  }
  Accounts again;
  EXPECT_TRUE(again.Open(file, error)) << error;
}

TEST(DatabaseSchema, OldFilesAreBroughtUpToDateAndNewerOnesRefused) {
  // The first file the server wrote, before versions were counted: accounts without the
  // sheet and world columns, no notices table.
  const std::string oldest = Fresh("oldest.db");
  RunSql(oldest,
         "CREATE TABLE accounts (id BLOB PRIMARY KEY NOT NULL, hash TEXT NOT NULL,"
         " operator INTEGER NOT NULL DEFAULT 0, guild BLOB NOT NULL DEFAULT x'',"
         " created INTEGER NOT NULL DEFAULT 0, placed INTEGER NOT NULL DEFAULT 0,"
         " x INTEGER NOT NULL DEFAULT 0, y INTEGER NOT NULL DEFAULT 0,"
         " dir INTEGER NOT NULL DEFAULT 4, body INTEGER NOT NULL DEFAULT 0);"
         "INSERT INTO accounts (id, hash, operator, placed, x, y, dir)"
         " VALUES (CAST('hero' AS BLOB), 'h1', 1, 1, 30, 40, 2);");
  // A later one that had the sheet column already.
  const std::string later = Fresh("later.db");
  RunSql(later,
         "CREATE TABLE accounts (id BLOB PRIMARY KEY NOT NULL, hash TEXT NOT NULL,"
         " operator INTEGER NOT NULL DEFAULT 0, guild BLOB NOT NULL DEFAULT x'',"
         " created INTEGER NOT NULL DEFAULT 0, placed INTEGER NOT NULL DEFAULT 0,"
         " x INTEGER NOT NULL DEFAULT 0, y INTEGER NOT NULL DEFAULT 0,"
         " dir INTEGER NOT NULL DEFAULT 4, body INTEGER NOT NULL DEFAULT 0,"
         " sheet BLOB NOT NULL DEFAULT x'');"
         "INSERT INTO accounts (id, hash, placed, x, y, dir)"
         " VALUES (CAST('hero' AS BLOB), 'h1', 1, 30, 40, 2);");
  for (const std::string& file : {oldest, later}) {
    std::string error;
    {
      Accounts accounts;
      ASSERT_TRUE(accounts.Open(file, error)) << file << ": " << error;
      EXPECT_EQ(UserVersion(accounts.Handle()), SchemaVersion());
      Account hero;
      ASSERT_EQ(accounts.Find("hero", hero), Accounts::Result::kDone);
      EXPECT_EQ(hero.hash, "h1");
      EXPECT_TRUE(hero.character.placed);
      EXPECT_EQ(hero.character.x, 30);
      EXPECT_EQ(hero.character.y, 40);
      EXPECT_EQ(hero.character.world, 0);
      EXPECT_FALSE(hero.character.has_sheet);
      EXPECT_EQ(sqlite3_exec(accounts.Handle(), "SELECT count(*) FROM notices", nullptr, nullptr,
                             nullptr),
                SQLITE_OK);
    }
    // Opened again, nothing is left to do.
    Accounts again;
    ASSERT_TRUE(again.Open(file, error)) << error;
    EXPECT_EQ(UserVersion(again.Handle()), SchemaVersion());
  }

  const std::string newer = Fresh("newer.db");
  RunSql(newer, ("PRAGMA user_version = " + std::to_string(SchemaVersion() + 1)).c_str());
  Accounts accounts;
  std::string error;
  EXPECT_FALSE(accounts.Open(newer, error));
  EXPECT_NE(error.find("newer server"), std::string::npos) << error;
}

}  // namespace
}  // namespace vh::server
