#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vh::server {

// The two boards (0: notices, which only operators post; 1: the board for the operators, open
// to all) in the account database. Entries are numbered per board from 1 upwards.
class NoticeBoards {
 public:
  static constexpr int kPageSize = 8;
  // The post rules, in bytes of the client's code page, as the client checks them.
  static constexpr size_t kMaxTitleBytes = 20;
  static constexpr size_t kMinTextBytes = 20;
  static constexpr size_t kMaxTextBytes = 1024;

  struct Entry {
    uint16_t number = 0;
    std::string title;
    std::string author;
    std::string text;
  };

  NoticeBoards() = default;
  ~NoticeBoards();
  NoticeBoards(const NoticeBoards&) = delete;
  NoticeBoards& operator=(const NoticeBoards&) = delete;

  // Prepares the statements on a database whose tables are up to date; the database stays the
  // caller's. False with a reason.
  bool Open(sqlite3* db, std::string& error);

  // The newest page (before 0) or the entries before the number given, newest first.
  std::vector<Entry> Page(int board, uint16_t before);
  // False when there is no such entry.
  bool Read(int board, uint16_t number, Entry& entry);
  // Adds an entry; its number, or 0 when the board is full or the database failed.
  uint16_t Post(int board, const std::string& author, const std::string& title,
                const std::string& text);

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* page_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* last_ = nullptr;
  sqlite3_stmt* post_ = nullptr;
};

}  // namespace vh::server
