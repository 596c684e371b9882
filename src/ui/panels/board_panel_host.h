#pragma once
#include "protocol/out_message.h"

namespace vh {

class Desktop;
class Dialogs;
class FileSource;

// What the notice board and the help panel need of the main window. The client wires it to
// TFrmZnMain.
class BoardPanelHost {
 public:
  virtual ~BoardPanelHost() = default;
  // Queued for the next flush; dropped while not connected.
  virtual void SendData(const OutMessage& message) = 0;
  // A full-view panel hid: the main window shows, its EdFocus takes the focus and the game
  // view is drawn again (RedrawRequested).
  virtual void PanelHidden() = 0;
  // The input method's conversion mode: Hangul, or alphanumeric.
  virtual void SetHangulMode(bool hangul) = 0;
};

// What the notice board and the help panel are made with.
struct BoardPanelContext {
  Desktop& desktop;
  BoardPanelHost& host;
  // The data folder (nbox.jpg, Help.txt); null leaves the panels without them.
  const FileSource* files = nullptr;
  // Where an empty data file is reported; null reports nothing.
  Dialogs* dialogs = nullptr;
};

}  // namespace vh
