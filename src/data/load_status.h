#pragma once
#include <string>
#include <utility>

namespace vh {

// Outcome of reading a data file. The loaders never throw for bad files: they return the error
// the format names, keep what the format says they keep, and the load call site shows it.
struct LoadStatus {
  enum class Code {
    kOk,
    kMissing,    // the file does not exist
    kBadFormat,  // wrong magic, or a count or size no valid file holds
    kTruncated,  // the file ends before its counts and sizes say; the partial result is kept
    kEmpty,      // the file exists but holds no bytes; nothing is read from it
  };

  Code code = Code::kOk;
  std::string message;  // the error text shown to the player; empty when ok or missing

  static LoadStatus Ok() { return {}; }
  static LoadStatus Missing() { return {Code::kMissing, {}}; }
  static LoadStatus BadFormat(std::string text) { return {Code::kBadFormat, std::move(text)}; }
  static LoadStatus Truncated() { return {Code::kTruncated, kReadErrorText}; }
  // An empty file; the text names it (see EmptyFileText).
  static LoadStatus Empty(std::string text) { return {Code::kEmpty, std::move(text)}; }

  bool ok() const { return code == Code::kOk; }

  // Text of the file layer's read error, raised when a file is shorter than its contents.
  static constexpr const char* kReadErrorText = "File read error: the file ends before its data";
};

}  // namespace vh
