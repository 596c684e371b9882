#include "app/lone_message_box.h"

#include "platform/platform.h"
#include "ui/controls/ttf_text_renderer.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/main_loop.h"
#include "ui/toolkit/message_box.h"
#include "ui/toolkit/timer_queue.h"

namespace vh {

void ShowLoneMessageBox(Platform& platform, const std::string& caption, const std::string& text) {
  Dialogs& dialogs = platform.dialogs();
  std::unique_ptr<TtfTextRenderer> font = TtfTextRenderer::CreateConfigured();
  if (!font) {
    dialogs.MessageBox(caption, text);
    return;
  }
  Desktop desktop;
  desktop.SetTextRenderer(font.get());
  MessageBoxes boxes(desktop);
  dialogs.SetPresenter(&boxes);
  dialogs.MessageBox(caption, text);
  dialogs.SetPresenter(nullptr);
  if (!boxes.Showing()) return;  // headless: written out, nothing to wait for
  TimerQueue timers(platform.clock());
  MainLoop loop(platform, desktop, timers);
  loop.AddClosingCondition(boxes);
  loop.Run();
}

}  // namespace vh
