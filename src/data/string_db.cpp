/*
 * Turns scrambled fixed-size records into text lines and answers lookups of a value by key and
 * field name. Loading unscrambles and filters the lines, splits the header into fields and builds
 * a key list parallel to the records. Records stay whole lines; selecting one splits it into a row
 * of values parallel to the fields. That row serves as a one-record cache, so repeated lookups
 * with the same key skip the search. The writing functions produce the same record form from
 * lines.
 */
#include "data/string_db.h"

#include <algorithm>
#include <cstring>

#include "data/file_source.h"
#include "data/load_report.h"
#include "platform/dialogs.h"

namespace vh {

namespace {

// Takes the text before the next ',' off the front of rest; the whole of rest when it has none.
std::string_view TakeValue(std::string_view& rest) {
  // With no comma, substr(0, npos) yields the whole rest. Empty values in the middle count: "a,,b"
  // gives "a", "" and "b".
  const size_t comma = rest.find(',');
  std::string_view value = rest.substr(0, comma);
  rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  return value;
}

// A line starting with ',' would have an empty key, so no loaded record has one.
bool IgnoredLine(const std::string& line) {
  return line.empty() || line[0] == ',';
}

// "이 없습니다." and "의 크기가 틀립니다." in code page 949.
constexpr char kMissingSuffix[] = "\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr char kBadSizeSuffix[] =
    "\xC0\xC7 \xC5\xA9\xB1\xE2\xB0\xA1 \xC6\xB2\xB8\xB3\xB4\xCF\xB4\xD9.";

// Upper and lower case ASCII letters lie 32 apart: 'a' (97) becomes 'A' (65).
char FoldAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

}  // namespace

void ScrambleStringDbRecord(std::span<uint8_t, kStringDbRecordSize> record) {
  // The cast keeps the low byte: positions 0, 1 and 2 use 59, 226 and 137 (393 - 256). Filler and
  // the length byte are scrambled too.
  for (size_t i = 0; i < kStringDbRecordSize; ++i) {
    record[i] ^= static_cast<uint8_t>(i * 167 + 59);
  }
}

std::optional<std::vector<uint8_t>> WriteStringDb(const std::vector<std::string>& lines,
                                                  std::string* error) {
  std::vector<uint8_t> out(lines.size() * kStringDbRecordSize, 0);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // The loader stops a line at its first zero byte, so text after one would be lost.
    if (line.size() > kStringDbMaxLine || line.find('\0') != std::string::npos) {
      if (error) {
        *error =
            "line " + std::to_string(n + 1) +
            (line.size() > kStringDbMaxLine ? " is longer than 254 bytes" : " holds a zero byte");
      }
      return std::nullopt;
    }
    std::span<uint8_t, kStringDbRecordSize> record(out.data() + n * kStringDbRecordSize,
                                                   kStringDbRecordSize);
    record[0] = static_cast<uint8_t>(line.size());
    std::memcpy(record.data() + 1, line.data(), line.size());
    // Scrambling comes last, once the length and text are in place over the zero filler.
    ScrambleStringDbRecord(record);
  }
  return out;
}

std::optional<std::string> JoinStringDbValues(const std::vector<std::string>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].find(',') != std::string::npos) return std::nullopt;
    if (i) line += ',';
    line += values[i];
  }
  return line;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto c = static_cast<unsigned char>(a[i]);
    // The second byte of such a character can have the value of an ASCII letter; folding it would
    // make two different characters equal. A lead byte at the very end has no partner and is
    // compared alone.
    if (c >= 0x81 && c <= 0xFE && i + 1 < a.size()) {
      // A double-byte character: both bytes must match exactly.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

int32_t StringDbTextToInt(std::string_view text) {
  // The limit of 10 counts the '-', so "-999999999" is the lowest value accepted and
  // "-2147483648", with 11 characters, gives 0.
  if (text.empty() || text.size() > 10 || text == "-") return 0;
  const bool negative = text[0] == '-';
  int64_t value = 0;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;  // also a '-' that is not in front
    value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  // Ten digits can leave the 32-bit range; such a value is as malformed as any other.
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

std::string TStringDb::LoadErrorText(LoadResult result, std::string_view file_name) {
  switch (result) {
    case LoadResult::kMissing:
      return std::string(file_name) + kMissingSuffix;
    case LoadResult::kBadSize:
      return std::string(file_name) + kBadSizeSuffix;
    case LoadResult::kEmpty:
      return EmptyFileText(file_name);
    case LoadResult::kLoaded:
      break;
  }
  return std::string();
}

TStringDb::TStringDb(Dialogs* dialogs) : dialogs_(dialogs) {}

void TStringDb::Show(const std::string& text) {
  if (dialogs_) dialogs_->MessageBox("Varnholt", text);
}

TStringDb::LoadResult TStringDb::LoadFromFile(const FileSource& files, std::string_view file_name) {
  const auto bytes = files.ReadWhole(file_name);
  const LoadResult result = bytes ? LoadFromBytes(*bytes, file_name) : LoadResult::kMissing;
  if (result != LoadResult::kLoaded) Show(LoadErrorText(result, file_name));
  return result;
}

TStringDb::LoadResult TStringDb::LoadFromBytes(std::span<const uint8_t> bytes,
                                               std::string_view file_name) {
  if (bytes.empty()) return LoadResult::kEmpty;
  if (bytes.size() % kStringDbRecordSize != 0) return LoadResult::kBadSize;
  // Both size checks come before this point, so a rejected file leaves the old contents and
  // selection intact.
  ClearSelection();
  fields_.clear();
  records_.clear();
  keys_.clear();
  values_.clear();

  const size_t count = bytes.size() / kStringDbRecordSize;
  records_.reserve(count);
  uint8_t record[kStringDbRecordSize];
  for (size_t n = 0; n < count; ++n) {
    std::memcpy(record, bytes.data() + n * kStringDbRecordSize, kStringDbRecordSize);
    ScrambleStringDbRecord(record);
    // The length byte can say 255, one more than the record holds: take at most 254.
    const size_t length = std::min<size_t>(record[0], kStringDbMaxLine);
    const char* text = reinterpret_cast<const char*>(record + 1);
    records_.emplace_back(text, strnlen(text, length));
  }
  // Filtering before the header is taken lets blank or comma-led lines precede it.
  std::erase_if(records_, IgnoredLine);

  file_name_ = std::string(file_name);
  // A file with no header line leaves an empty database: no fields, no records.
  if (records_.empty()) return LoadResult::kLoaded;

  // This view points into the first record, so the fields are copied out before that record is
  // erased. A trailing comma adds no field: "id,name," gives two.
  std::string_view header = records_.front();
  while (!header.empty()) fields_.emplace_back(TakeValue(header));
  values_.assign(fields_.size(), std::string());
  records_.erase(records_.begin());

  // Built after the header is erased, so keys_[i] belongs to records_[i].
  keys_.reserve(records_.size());
  for (const std::string& line : records_) {
    std::string_view rest = line;
    keys_.emplace_back(TakeValue(rest));
  }
  return LoadResult::kLoaded;
}

int TStringDb::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (SameNameIgnoringCase(fields_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

int TStringDb::KeyIndex(std::string_view key) const {
  // With duplicate keys the first record wins; later ones remain in the list but cannot be
  // selected.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return static_cast<int>(i);
  }
  return -1;
}

void TStringDb::ClearSelection() {
  current_key_.clear();
  for (std::string& v : values_) v.clear();
}

bool TStringDb::SelectRecord(std::string_view key) {
  ClearSelection();
  const int index = KeyIndex(key);
  if (index < 0) return false;
  std::string_view rest = records_[static_cast<size_t>(index)];
  // A short record leaves its remaining values empty, and values beyond the last field are
  // dropped.
  for (std::string& v : values_) v.assign(TakeValue(rest));
  current_key_ = std::string(key);
  return true;
}

std::string TStringDb::GetField(std::string_view key, std::string_view field_name) {
  // A matching current key means the values are already split out; otherwise the selection moves
  // to this key, or is cleared when no record has it.
  if (key != current_key_ && !SelectRecord(key)) return std::string();
  const int i = FieldIndex(field_name);
  if (i < 0) {
    Show(std::string(field_name) + " : Field Not Found : " + file_name_);
    return std::string();
  }
  return values_[static_cast<size_t>(i)];
}

int32_t TStringDb::GetFieldInt(std::string_view key, std::string_view field_name) {
  return StringDbTextToInt(GetField(key, field_name));
}

}  // namespace vh
