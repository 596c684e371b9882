#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "server/accounts/database_file.h"
#include "server/world/world.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vh::server {

// One account as the database keeps it.
struct Account {
  std::string id;
  std::string hash;  // the password hash (empty: an account made by an open server)
  bool is_operator = false;
  std::string guild;
  CharacterState character;
};

// The accounts in one SQLite file (or in memory): IDs, password hashes and the state of every
// character. Every statement is prepared once with bound parameters; an ID is stored and
// compared as the bytes the client sent.
class Accounts {
 public:
  Accounts() = default;
  ~Accounts();
  Accounts(const Accounts&) = delete;
  Accounts& operator=(const Accounts&) = delete;

  // Opens (or creates) the database and brings its tables up to date; ":memory:" keeps it in
  // memory. Missing folders of a file's path are created below create_below. A server claims
  // the file for itself alone (DatabaseFile); a one-off command (alone false: a password set
  // while the server runs) shares it through SQLite's own locks. False with a reason.
  bool Open(const std::string& file, std::string& error, const std::string& create_below = "",
            bool alone = true);

  enum class Result { kDone, kMissing, kExists, kFailed };
  // Reads the account; kMissing when there is none.
  Result Find(const std::string& id, Account& account);
  // Creates an account with its password hash; kExists when the ID is taken.
  Result Create(const std::string& id, const std::string& hash);
  // Replaces the password hash; kMissing when there is no such account.
  Result SetHash(const std::string& id, const std::string& hash);
  Result SetOperator(const std::string& id, bool is_operator);
  Result SetGuild(const std::string& id, const std::string& guild);
  // Stores the characters' states, all in one transaction.
  Result SaveCharacters(const std::vector<std::pair<std::string, CharacterState>>& states);

  // The database, for the other tables kept in it.
  sqlite3* Handle() const { return db_; }
  // The last error SQLite reported.
  std::string LastError() const;

 private:
  bool Prepare(sqlite3_stmt*& statement, const char* sql, std::string& error);
  bool Exec(const char* sql);

  // Closed after the database (declared first, destroyed last).
  DatabaseFile file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* create_ = nullptr;
  sqlite3_stmt* set_hash_ = nullptr;
  sqlite3_stmt* set_operator_ = nullptr;
  sqlite3_stmt* set_guild_ = nullptr;
  sqlite3_stmt* save_ = nullptr;
};

}  // namespace vh::server
