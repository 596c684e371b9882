#pragma once
#include <string>

struct sqlite3;

namespace vh::server {

// The version of the tables this server keeps in the database (PRAGMA user_version). A file of
// an older version is brought up to it step by step when opened; a newer one is refused.
int SchemaVersion();

// The database file of one running server: its folder and the file are created for the owner
// only (0700, 0600) and the file is locked, so that a second server on it refuses to start.
// SQLite keeps its own locks beside this one, so `sqlite3 FILE .backup COPY` works while the
// server runs.
class DatabaseFile {
 public:
  DatabaseFile() = default;
  ~DatabaseFile();
  DatabaseFile(const DatabaseFile&) = delete;
  DatabaseFile& operator=(const DatabaseFile&) = delete;

  // Creates the missing folders of file's path below create_below (only the file's own folder
  // when create_below is empty, and only when its parent exists), creates the file when
  // missing and, when alone, takes the lock. ":memory:" needs none of this. False with a
  // reason.
  bool Claim(const std::string& file, const std::string& create_below, bool alone,
             std::string& error);

 private:
  int lock_fd_ = -1;
};

// Brings the tables of an open database to SchemaVersion(), each step in a transaction of its
// own with the version it reaches. False with a reason (a file from a newer server, a step
// that failed; a failed step leaves the file at the step before).
bool MigrateSchema(sqlite3* db, std::string& error);

}  // namespace vh::server
