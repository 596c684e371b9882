#pragma once
#include "protocol/out_message.h"
#include "ui/toolkit/events.h"

#include <cstdint>
#include <string>

namespace vh {

// What the log-on panel needs of the main window and the other panels. The client wires it to
// TFrmZnMain (SendData), the attributes panel and the bottom panel.
class LogOnHost {
 public:
  virtual ~LogOnHost() = default;
  // Queued for the next flush; dropped while not connected.
  virtual void SendData(const OutMessage& message) = 0;
  // The caption of LbName on the attributes panel (code page 949).
  virtual void SetPlayerName(const std::string& name) = 0;
  // The panel is shown: the attributes panel and the bottom panel hide.
  virtual void HideSessionPanels() = 0;
  // The panel hid after a log-on: the main window, the attributes panel and the bottom panel
  // show and the main window's EdFocus takes the focus.
  virtual void ShowSessionPanels() = 0;
  // The main window's key press filter; it swallows Enter and Escape.
  virtual void FilterKeyPress(KeyPressEvent& e) = 0;
};

}  // namespace vh
