#pragma once

namespace vh {

// Sends the ALSA library's own error lines ("ALSA lib pcm.c:...: Unknown PCM default") to the
// verbose log instead of standard error. SDL loads the same library when it opens the sound
// output, so this must run before that.
void RouteAlsaMessagesToLog();

}  // namespace vh
