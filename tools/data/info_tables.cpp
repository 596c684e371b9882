// The inspector's kind detection, the string database and darkening table views, and the
// string database writer command.
#include <istream>
#include <ostream>

#include "cp949_text.h"
#include "data/ascii_case.h"
#include "data/dark_table_file.h"
#include "data/string_db.h"
#include "data_commands.h"
#include "tool_output.h"

namespace vh::tool {

namespace {

// Accepts dec1.tbl to dec7.tbl in any letter case: "DEC3.TBL" passes, "dec8.tbl" and "dec10.tbl"
// do not. The length is tested first, which keeps base[3] and substr(4) in range.
bool IsDarkTableName(const std::string& path) {
  const std::string base = BaseName(path);
  return base.size() == 8 && EqualsIgnoreCase(base.substr(0, 3), "dec") && base[3] >= '1' &&
         base[3] <= '7' && EqualsIgnoreCase(base.substr(4), ".tbl");
}

// A record's values as the reader splits them: one per field, missing ones empty.
std::vector<std::string> SplitValues(std::string_view line, size_t fields) {
  std::vector<std::string> values;
  // Runs once per field and not once per comma. With three fields "a,b" gives "a", "b" and an
  // empty value; with two fields "a,b,c" loses its "c".
  for (size_t i = 0; i < fields; ++i) {
    const size_t comma = line.find(',');
    values.emplace_back(line.substr(0, comma));
    // After the last comma the rest becomes empty, so the remaining rounds add empty values.
    line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
  }
  return values;
}

// Here the text sets the count, unlike in SplitValues: n tabs give n + 1 values, empty ones
// included, and an empty line gives one empty value.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> values;
  while (true) {
    const size_t tab = line.find('\t');
    values.emplace_back(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return values;
}

}  // namespace

// A matching magic outranks the name, so an image library named x.map is still shown as images.
// String databases, descriptors and darkening tables have no magic test here and are known by name
// alone. A file with a library's extension but no known magic still goes to that library's reader,
// which decides whether to accept it.
FileKind DetectKind(std::span<const uint8_t> bytes, const std::string& path) {
  if (MagicMatches(bytes, "ATZ0") || MagicMatches(bytes, "ATZ1")) return FileKind::kAtz;
  if (MagicMatches(bytes, "ATZTIL1")) return FileKind::kTiles;
  if (MagicMatches(bytes, "ATZOBJ1")) return FileKind::kObjects;
  if (MagicMatches(bytes, "ATZMAP1")) return FileKind::kMap;
  const std::string ext = LowerExtension(path);
  if (ext == ".atz") return FileKind::kAtz;
  if (ext == ".til") return FileKind::kTiles;
  if (ext == ".obj") return FileKind::kObjects;
  if (ext == ".map") return FileKind::kMap;
  if (ext == ".sdb") return FileKind::kStringDb;
  if (ext == ".atd") return FileKind::kDescriptor;
  if (IsDarkTableName(path)) return FileKind::kDarkTable;
  return FileKind::kUnknown;
}

int InfoCommand(const std::string& path, bool json, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto bytes = ReadHostFile(path, &error);
  if (!bytes) {
    err << path << ": " << error << "\n";
    return 1;
  }
  const FileKind kind = DetectKind(*bytes, path);
  switch (kind) {
    case FileKind::kAtz:
      return InfoImages(*bytes, json, out, err);
    case FileKind::kTiles:
      return InfoTiles(*bytes, json, out, err);
    case FileKind::kObjects:
      return InfoObjects(*bytes, json, out, err);
    case FileKind::kMap:
      return InfoMap(*bytes, json, out, err);
    case FileKind::kStringDb:
    case FileKind::kDescriptor:
      return InfoStringDb(*bytes, BaseName(path), kind, json, out, err);
    case FileKind::kDarkTable:
      return InfoDarkTable(*bytes, json, out);
    case FileKind::kUnknown:
      break;
  }
  err << path << ": not a file kind this tool knows (by magic or by name)\n";
  return 1;
}

int InfoStringDb(std::span<const uint8_t> bytes, const std::string& name, FileKind kind, bool json,
                 std::ostream& out, std::ostream& err) {
  TStringDb db;
  const auto result = db.LoadFromBytes(bytes, name);
  if (result != TStringDb::LoadResult::kLoaded) {
    err << Cp949ToUtf8(TStringDb::LoadErrorText(result, name)) << "\n";
    return 1;
  }
  const char* kind_name = kind == FileKind::kDescriptor ? "atd" : "sdb";
  // Counted from the file size and not from the parsed records, so it can differ from the record
  // count below. The division drops an incomplete record at the end.
  const size_t lines = bytes.size() / kStringDbRecordSize;
  if (json) {
    out << "{\"kind\": \"" << kind_name << "\", \"lines\": " << lines
        << ", \"fields\": " << JsonStrings(db.Fields()) << ", \"records\": [";
    for (size_t i = 0; i < db.Records().size(); ++i) {
      out << (i ? ", " : "") << "{\"key\": " << JsonString(db.Keys()[i])
          << ", \"line\": " << JsonString(db.Records()[i])
          << ", \"values\": " << JsonStrings(SplitValues(db.Records()[i], db.Fields().size()))
          << "}";
    }
    out << "]}\n";
    return 0;
  }
  out << "kind: " << kind_name << " (string database)\n"
      << "lines: " << lines << "\n"
      << "fields: " << db.Fields().size() << "\n";
  for (size_t i = 0; i < db.Fields().size(); ++i) {
    out << "  " << i << " " << Cp949ToUtf8(db.Fields()[i]) << "\n";
  }
  out << "records: " << db.Records().size() << "\n";
  for (size_t i = 0; i < db.Records().size(); ++i) {
    out << "  [" << Cp949ToUtf8(db.Keys()[i]) << "]";
    // Asks which record a look-up of this key finds. If records 0 and 2 share a key and the
    // look-up gives 0, record 2 is marked.
    if (db.KeyIndex(db.Keys()[i]) != static_cast<int>(i)) out << " (duplicate key, never found)";
    const auto values = SplitValues(db.Records()[i], db.Fields().size());
    // SplitValues returns exactly one value per field, so f is also a valid index into Fields().
    for (size_t f = 0; f < values.size(); ++f) {
      out << " " << Cp949ToUtf8(db.Fields()[f]) << "=" << Cp949ToUtf8(values[f]);
    }
    out << "\n";
  }
  return 0;
}

int InfoDarkTable(std::span<const uint8_t> bytes, bool json, std::ostream& out) {
  DarkTable table{};
  const DarkTableFit fit = ParseDarkTable(bytes, table);
  const char* fit_name =
      fit == DarkTableFit::kExact ? "exact" : (fit == DarkTableFit::kShort ? "short" : "oversized");
  // An entry takes two bytes and half an entry is not counted: a file of 5 bytes has 2. Bytes past
  // the table's size do not raise the number.
  const size_t entries = std::min(bytes.size() / 2, kDarkTableEntries);
  if (json) {
    out << "{\"kind\": \"tbl\", \"size\": " << bytes.size() << ", \"entries\": " << entries
        << ", \"fit\": \"" << fit_name << "\"}\n";
    return 0;
  }
  out << "kind: tbl (darkening table)\n"
      << "size: " << bytes.size() << " bytes (" << kDarkTableBytes << " expected)\n"
      << "entries: " << entries << " of " << kDarkTableEntries << " (" << fit_name << ")\n";
  if (fit == DarkTableFit::kShort) out << "the entries past the file stay 0\n";
  if (fit == DarkTableFit::kOversized) out << "the bytes past the table are ignored\n";
  return 0;
}

// Collects and checks all lines in memory and writes the file as the last step, so a refused line
// leaves an existing file at path untouched.
int SdbWriteCommand(const std::string& path, bool cp949, std::istream& in, std::ostream& err) {
  std::vector<std::string> lines;
  std::string input;
  // n counts the input lines from 1, comments and the field line included, so an error names the
  // line as an editor shows it.
  for (size_t n = 1; std::getline(in, input); ++n) {
    // Removed before the line is split; otherwise the CR would become part of the last value.
    if (!input.empty() && input.back() == '\r') input.pop_back();
    std::string text = input;
    if (!cp949) {
      auto converted = Utf8ToCp949(input);
      if (!converted) {
        err << "line " << n << ": not UTF-8 text that code page 949 can hold\n";
        return 1;
      }
      text = std::move(*converted);
    }
    // Comment lines skip the split and join below, where their leading comma would be refused as
    // part of a value.
    if (!text.empty() && text[0] == ',') {  // a comment line, kept as it is
      lines.push_back(std::move(text));
      continue;
    }
    // The stored line separates values by commas, so a comma inside one would shift the fields
    // after it: "a,b" and "c" would read back as three values.
    auto line = JoinStringDbValues(SplitTabs(text));
    if (!line) {
      err << "line " << n << ": a value holds a comma\n";
      return 1;
    }
    lines.push_back(std::move(*line));
  }
  std::string error;
  const auto bytes = WriteStringDb(lines, &error);
  if (!bytes) {
    err << error << "\n";
    return 1;
  }
  if (!WriteHostFile(path, *bytes)) {
    err << path << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace vh::tool
