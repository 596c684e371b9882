#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class FileSource;
class Dialogs;

// A string database file is a run of records of exactly 255 bytes. Each record holds one text
// line (code page 949) as a length byte (0..254) and the text, the rest filler; the 255 bytes
// are stored scrambled (see ScrambleStringDbRecord). The first line that is neither empty nor
// starts with ',' names the fields, separated by ','; every further such line is a record whose
// first value is its key.
inline constexpr size_t kStringDbRecordSize = 255;
inline constexpr size_t kStringDbMaxLine = kStringDbRecordSize - 1;

// The record scrambling: byte i of a record is XORed with (i * 167 + 59) mod 256. XOR with a
// fixed value per position is its own inverse, so the same call scrambles and unscrambles. It
// needs no key and keeps the text from being read or edited by accident in a text editor.
void ScrambleStringDbRecord(std::span<uint8_t, kStringDbRecordSize> record);

// Writes the lines as string database records. nullopt (and a reason in *error) when a line is
// longer than 254 bytes or holds a zero byte, which a reader could not give back.
std::optional<std::vector<uint8_t>> WriteStringDb(const std::vector<std::string>& lines,
                                                  std::string* error = nullptr);
// Joins values into one line with ','; nullopt when a value holds a ',' (values cannot).
std::optional<std::string> JoinStringDbValues(const std::vector<std::string>& values);

// Equality of names with ASCII letter case ignored; the second byte of a code page 949
// double-byte character is compared exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// The strict number rule of the database: at most 10 characters of digits with an optional
// leading '-'; anything else, and a value outside the signed 32-bit range, gives 0.
int32_t StringDbTextToInt(std::string_view text);

class TStringDb {
 public:
  enum class LoadResult { kLoaded, kMissing, kBadSize, kEmpty };

  // Message boxes (missing file, wrong size, unknown field) go to dialogs; none when null.
  explicit TStringDb(Dialogs* dialogs = nullptr);

  // Loads a file from files (the data folder in the client). A missing file or a size that is not a
  // multiple of 255 shows its message box and leaves the database unchanged.
  LoadResult LoadFromFile(const FileSource& files, std::string_view file_name);
  // The same from bytes already read; kBadSize and kEmpty (a file of no bytes, which holds not
  // even the header) leave the database unchanged, with no box.
  LoadResult LoadFromBytes(std::span<const uint8_t> bytes, std::string_view file_name);

  // Position of the field named name (letter case ignored), or -1.
  int FieldIndex(std::string_view name) const;
  // Position of the first record whose key equals key exactly, or -1.
  int KeyIndex(std::string_view key) const;
  // Makes the record with that key current; false (and no selection) when there is none.
  bool SelectRecord(std::string_view key);
  // The field's value in the record with that key; empty when the record does not exist. An
  // unknown field of an existing record shows "<field> : Field Not Found : <file>".
  std::string GetField(std::string_view key, std::string_view field_name);
  int32_t GetFieldInt(std::string_view key, std::string_view field_name);

  // Text of the message box a failed load shows (code page 949): the name followed by
  // "이 없습니다." (missing) or "의 크기가 틀립니다." (wrong size); empty when loaded.
  static std::string LoadErrorText(LoadResult result, std::string_view file_name);

  const std::vector<std::string>& Values() const { return values_; }
  const std::string& CurrentKey() const { return current_key_; }
  const std::string& FileName() const { return file_name_; }
  const std::vector<std::string>& Keys() const { return keys_; }
  const std::vector<std::string>& Records() const { return records_; }
  const std::vector<std::string>& Fields() const { return fields_; }

 private:
  void ClearSelection();
  void Show(const std::string& text);

  Dialogs* dialogs_;
  std::vector<std::string> values_;
  std::string current_key_;
  std::string file_name_ = "noname.sdb";
  std::vector<std::string> keys_;
  std::vector<std::string> records_;
  std::vector<std::string> fields_;
};

}  // namespace vh
