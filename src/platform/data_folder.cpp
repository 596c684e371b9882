#include "platform/data_folder.h"

#include "platform/log.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vh {

// Resolution works on the name's text, component by component, starting at the root: every
// component is looked up in the folder reached so far, so no name can leave the root. Server
// names are refused outright when they are absolute, carry a drive letter or any ':', contain
// a ".." component or a NUL byte, or are empty. Symbolic links inside the data folder are the
// user's own arrangement and are followed; a name from the server cannot create one.

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letter case is folded for ASCII only: code page 949 bytes compare as they are.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualNoCase(text.substr(text.size() - end.size()), end);
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Components of a name, without empty and "." components.
std::vector<std::string_view> SplitName(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      std::string_view part = name.substr(start, i - start);
      if (!part.empty() && part != ".") parts.push_back(part);
      start = i + 1;
    }
  }
  return parts;
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path.append(name);
  return path;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// The entry of folder whose name equals part ignoring case: the exact spelling when it exists,
// else the first match in byte order (so the choice does not depend on the listing's order).
std::optional<std::string> FindEntry(const std::string& folder, std::string_view part) {
  std::string exact = Join(folder, part);
  if (PathExists(exact)) return exact;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view entry_name(entry->d_name);
    if (entry_name == "." || entry_name == "..") continue;
    if (EqualNoCase(entry_name, part) && (!best || entry_name < *best)) {
      best = std::string(entry_name);
    }
  }
  if (!best) return std::nullopt;
  return Join(folder, *best);
}

bool Acceptable(std::string_view name, DataFolder::Origin origin) {
  return origin == DataFolder::Origin::kClient || DataFolder::Confined(name);
}

}  // namespace

DataFolder::DataFolder(std::string root)
    : root_(root.empty() ? std::string(".") : std::move(root)) {}

bool DataFolder::Confined(std::string_view name) {
  if (name.empty() || IsSeparator(name.front())) return false;
  if (name.find(':') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  const std::vector<std::string_view> parts = SplitName(name);
  if (parts.empty()) return false;
  return std::none_of(parts.begin(), parts.end(), [](std::string_view p) { return p == ".."; });
}

std::optional<std::string> DataFolder::Resolve(std::string_view name, Origin origin) const {
  if (!Acceptable(name, origin)) return std::nullopt;
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string path = root_;
  const std::vector<std::string_view> parts = SplitName(name);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && !IsDirectory(path)) return std::nullopt;
    std::optional<std::string> next = FindEntry(path, parts[i]);
    if (!next) return std::nullopt;
    path = std::move(*next);
  }
  if (parts.empty() && !IsDirectory(path)) return std::nullopt;
  return path;
}

std::optional<std::string> DataFolder::PathForWrite(std::string_view name, Origin origin) const {
  if (!Acceptable(name, origin)) return std::nullopt;
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  const std::vector<std::string_view> parts = SplitName(name);
  if (parts.empty()) return std::nullopt;
  std::string path = root_;
  bool matching = true;
  for (std::string_view part : parts) {
    std::optional<std::string> next;
    if (matching && IsDirectory(path)) next = FindEntry(path, part);
    if (next) {
      path = std::move(*next);
    } else {
      matching = false;
      path = Join(path, part);
    }
  }
  return path;
}

bool DataFolder::Exists(std::string_view name, Origin origin) const {
  return Resolve(name, origin).has_value();
}

int64_t DataFolder::FileSize(std::string_view name, Origin origin) const {
  const std::optional<std::string> path = Resolve(name, origin);
  struct stat st;
  if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> DataFolder::ReadWhole(std::string_view name,
                                                          Origin origin) const {
  const std::optional<std::string> path = Resolve(name, origin);
  if (!path || IsDirectory(*path)) {
    Log(LogLevel::kInfo, "file %.*s: not found in %s", static_cast<int>(name.size()), name.data(),
        root_.c_str());
    return std::nullopt;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path->c_str(), "rb"), &std::fclose);
  if (!file) {
    Log(LogLevel::kWarning, "cannot open %s: %s", path->c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) {
    Log(LogLevel::kWarning, "cannot read %s: %s", path->c_str(), std::strerror(errno));
    return std::nullopt;
  }
  Log(LogLevel::kInfo, "file %.*s: %s, %zu bytes", static_cast<int>(name.size()), name.data(),
      path->c_str(), bytes.size());
  return bytes;
}

std::vector<std::string> SplitLines(std::span<const uint8_t> bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(b));
    }
  }
  // A last line without a line end still counts.
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<std::vector<std::string>> DataFolder::ReadLines(std::string_view name,
                                                              Origin origin) const {
  const std::optional<std::vector<uint8_t>> bytes = ReadWhole(name, origin);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

bool DataFolder::WriteLines(std::string_view name, const std::vector<std::string>& lines) const {
  const std::optional<std::string> path = PathForWrite(name);
  if (!path || IsDirectory(*path)) return false;
  // Written beside the target and renamed over it, so a failed write never leaves half a file.
  const std::string temp = *path + ".tmp~";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = true;
  for (const std::string& line : lines) {
    ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = ok && std::fwrite("\r\n", 1, 2, file) == 2;
  }
  ok = (std::fclose(file) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), path->c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

std::vector<std::string> DataFolder::List(std::string_view folder, std::string_view ext) const {
  std::vector<std::string> names;
  const std::optional<std::string> path = Resolve(folder);
  if (!path || !IsDirectory(*path)) return names;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(path->c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view entry_name(entry->d_name);
    if (entry_name == "." || entry_name == "..") continue;
    if (!EndsWithNoCase(entry_name, ext)) continue;
    struct stat st;
    if (::stat(Join(*path, entry_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.emplace_back(entry_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vh
