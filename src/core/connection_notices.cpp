#include "core/connection_notices.h"

#include "core/captions.h"
#include "platform/dialogs.h"
#include "platform/log.h"

namespace vh {

void ShowConnectionLost(Dialogs& dialogs) {
  Log(LogLevel::kWarning, "the server closed the connection");
  dialogs.MessageBox(kBoxCaption, kConnectionLostText);
}

}  // namespace vh
