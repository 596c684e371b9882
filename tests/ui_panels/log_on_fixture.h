#pragma once
#include "data/memory_file_source.h"
#include "data/orv2_image_lib.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_launcher.h"
#include "platform/input_event.h"
#include "ports/program_state.h"
#include "ui/panels/frm_log_on.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/timer_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vh::testing {

// Records what the log-on panel asks of the main window; its key press filter swallows Enter
// and Escape as the main window's does.
class FakeLogOnHost : public LogOnHost {
 public:
  void SendData(const OutMessage& message) override {
    sent.emplace_back(message.bytes().begin(), message.bytes().end());
  }
  void SetPlayerName(const std::string& name) override { player_name = name; }
  void HideSessionPanels() override { ++hides; }
  void ShowSessionPanels() override { ++shows; }
  void FilterKeyPress(KeyPressEvent& e) override {
    ++filtered;
    if (e.ch == '\r' || e.ch == 27) e.handled = true;
  }

  std::vector<std::vector<uint8_t>> sent;
  std::string player_name;
  int hides = 0;
  int shows = 0;
  int filtered = 0;
};

// A log-on panel over fakes. Image k of the frame library is 4 x 2 pixels of colour k + 1,
// so a label's image tells its index.
class LogOnTest : public ::testing::Test {
 protected:
  LogOnTest() {
    for (int i = 0; i < 19; ++i) {
      auto image = std::make_unique<TOrv2Image>(4, 2);
      image->Clear(static_cast<uint16_t>(i + 1));
      images.Add(std::move(image));
    }
    urls.start_url = "http://www.example.com/sign_up.asp";
    urls.change_pass_url = "http://www.example.com/changepass.asp";
  }
  void Make() {
    panel = std::make_unique<TFrmLogOn>(
        LogOnContext{desktop, timers, host, state, dialogs, launcher, images, urls, web, &files});
  }
  void SetUp() override { Make(); }

  // The frame library index of the label's image, -1 for none.
  int ImageOf(const TILabel& label) const {
    for (int i = 0; i < images.Count(); ++i) {
      if (label.Image() == images.GetImage(i)) return i;
    }
    return -1;
  }
  void Key(KeyCode key, uint8_t shift = 0) {
    InputEvent e;
    e.type = InputEvent::Type::kKeyDown;
    e.key = key;
    e.shift = shift;
    desktop.Dispatch(e);
    e.type = InputEvent::Type::kKeyUp;
    desktop.Dispatch(e);
  }
  void Type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::kText;
    e.text = text;
    desktop.Dispatch(e);
  }
  void Reply(uint8_t type) {
    TComData m;
    m.Len = 1;
    m.Data[0] = type;
    panel->ProcessMessage(m);
  }
  void AdvanceTo(uint32_t ms) {
    clock.Set(ms);
    timers.FireDue();
  }

  FakeClock clock;
  TimerQueue timers{clock};
  Desktop desktop;
  FakeLogOnHost host;
  ProgramState state;
  RecordingDialogs dialogs;
  RecordingLauncher launcher;
  TOrv2ImageLib images;
  UrlSettings urls;
  WebSettings web;
  MemoryFileSource files;
  std::unique_ptr<TFrmLogOn> panel;
};

}  // namespace vh::testing
