#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vh {

// The chat history of the help panel, fed by the bottom panel's AddChatLine with every chat
// line and read back when the player saves the chat. Texts are code page 949, colours colour
// words (5-5-5).
class ChatHistory {
 public:
  virtual ~ChatHistory() = default;
  virtual void AddHistoryLine(const std::string& text, uint16_t fore, uint16_t back) = 0;
  // The lines kept, oldest first.
  virtual std::vector<std::string> HistoryLines() const = 0;
};

// Keeps nothing.
class NullChatHistory : public ChatHistory {
 public:
  void AddHistoryLine(const std::string&, uint16_t, uint16_t) override {}
  std::vector<std::string> HistoryLines() const override { return {}; }
};

}  // namespace vh
