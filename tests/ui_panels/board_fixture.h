#pragma once
#include "data/memory_file_source.h"
#include "net/com_data.h"
#include "platform/fake/recording_dialogs.h"
#include "ui/panels/board_panel_host.h"
#include "ui/toolkit/desktop.h"
#include "ui_widgets/desktop_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vh::testing {

// Records what the notice board and the help panel ask of the main window.
class FakeBoardHost : public BoardPanelHost {
 public:
  void SendData(const OutMessage& message) override {
    sent.emplace_back(message.bytes().begin(), message.bytes().end());
  }
  void PanelHidden() override { ++hidden; }
  void SetHangulMode(bool hangul) override { modes.push_back(hangul); }

  std::vector<std::vector<uint8_t>> sent;
  int hidden = 0;
  std::vector<bool> modes;
};

// A message as the dispatcher hands it over: type, then the given bytes.
inline TComData Message(uint8_t type, const std::vector<uint8_t>& body = {}) {
  TComData m;
  m.Data[0] = type;
  std::copy_n(body.begin(), std::min(body.size(), m.Data.size() - 1), m.Data.begin() + 1);
  m.Len = static_cast<int32_t>(body.size() + 1);
  return m;
}

class BoardPanelTest : public ::testing::Test {
 protected:
  BoardPanelContext Context() { return {desktop, host, &files, &dialogs}; }

  Desktop desktop;
  DesktopDriver driver{desktop};
  FakeBoardHost host;
  MemoryFileSource files;
  RecordingDialogs dialogs;
};

}  // namespace vh::testing
