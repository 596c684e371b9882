#include "server/game/notice_boards.h"

#include <sqlite3.h>

namespace vh::server {

namespace {

void BindBytes(sqlite3_stmt* statement, int index, const std::string& bytes) {
  sqlite3_bind_blob(statement, index, bytes.empty() ? "" : bytes.data(),
                    static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return data == nullptr ? std::string()
                         : std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

void Done(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

}  // namespace

NoticeBoards::~NoticeBoards() {
  for (sqlite3_stmt* s : {page_, read_, last_, post_}) sqlite3_finalize(s);
}

bool NoticeBoards::Open(sqlite3* db, std::string& error) {
  db_ = db;
  auto prepare = [&](sqlite3_stmt*& statement, const char* sql) {
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK) return true;
    error = std::string("database: ") + sqlite3_errmsg(db_);
    return false;
  };
  return prepare(page_,
                 "SELECT number, title FROM notices WHERE board = ?1 AND number < ?2 "
                 "ORDER BY number DESC LIMIT ?3") &&
         prepare(read_,
                 "SELECT title, author, text FROM notices WHERE board = ?1 AND number = ?2") &&
         prepare(last_, "SELECT COALESCE(MAX(number), 0) FROM notices WHERE board = ?1") &&
         prepare(post_,
                 "INSERT INTO notices (board, number, author, title, text) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)");
}

std::vector<NoticeBoards::Entry> NoticeBoards::Page(int board, uint16_t before) {
  std::vector<Entry> entries;
  if (db_ == nullptr) return entries;
  sqlite3_bind_int(page_, 1, board);
  sqlite3_bind_int(page_, 2, before == 0 ? 65536 : before);
  sqlite3_bind_int(page_, 3, kPageSize);
  while (sqlite3_step(page_) == SQLITE_ROW) {
    Entry e;
    e.number = static_cast<uint16_t>(sqlite3_column_int(page_, 0));
    e.title = ColumnBytes(page_, 1);
    entries.push_back(std::move(e));
  }
  Done(page_);
  return entries;
}

bool NoticeBoards::Read(int board, uint16_t number, Entry& entry) {
  if (db_ == nullptr) return false;
  sqlite3_bind_int(read_, 1, board);
  sqlite3_bind_int(read_, 2, number);
  const bool found = sqlite3_step(read_) == SQLITE_ROW;
  if (found) {
    entry.number = number;
    entry.title = ColumnBytes(read_, 0);
    entry.author = ColumnBytes(read_, 1);
    entry.text = ColumnBytes(read_, 2);
  }
  Done(read_);
  return found;
}

uint16_t NoticeBoards::Post(int board, const std::string& author, const std::string& title,
                            const std::string& text) {
  if (db_ == nullptr) return 0;
  sqlite3_bind_int(last_, 1, board);
  int last = 0;
  if (sqlite3_step(last_) == SQLITE_ROW) last = sqlite3_column_int(last_, 0);
  Done(last_);
  if (last >= 65535) return 0;  // entry numbers travel as 16 bits
  sqlite3_bind_int(post_, 1, board);
  sqlite3_bind_int(post_, 2, last + 1);
  BindBytes(post_, 3, author);
  BindBytes(post_, 4, title);
  BindBytes(post_, 5, text);
  const int rc = sqlite3_step(post_);
  Done(post_);
  return rc == SQLITE_DONE ? static_cast<uint16_t>(last + 1) : 0;
}

}  // namespace vh::server
