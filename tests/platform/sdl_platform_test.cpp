#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/temp_folder.h"

namespace vh {
namespace {

// The SDL platform with the dummy video driver: it starts, takes frames and settings, times
// out without events, and its message boxes go to the log without blocking.
TEST(SdlPlatformTest, RunsHeadless) {
  testing::TempFolder temp;
  ::setenv("VARNHOLT_MESSAGE_LOG", temp.Sub("messages.log").c_str(), 1);
  SdlOptions options;
  options.headless = true;
  std::unique_ptr<Platform> platform = CreateSdlPlatform(options);
  ASSERT_NE(platform, nullptr);

  std::vector<uint16_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x7C00);
  platform->display().Present(frame.data());
  platform->display().SetCaption("\xC1\xA2\xBC\xD3");
  platform->display().SetTextInput(true);
  platform->display().SetTextInput(false);
  EXPECT_FALSE(platform->display().FullScreen());

  const uint32_t before = platform->clock().Now();
  InputEvent event;
  int events = 0;
  while (platform->WaitEvent(event, 20)) ++events;  // whatever the window sent at start
  EXPECT_LT(events, 100);
  EXPECT_GE(Elapsed(platform->clock().Now(), before), 20);

  platform->dialogs().MessageBox("Varnholt", "Connect Fail!!!");
  ::unsetenv("VARNHOLT_MESSAGE_LOG");
  EXPECT_EQ(temp.ReadFile("messages.log"), "Varnholt: Connect Fail!!!\n");
}

// Headless, bytes waiting in the socket do not end the wait: a client whose receive ring is
// full sleeps until its next tick instead of spinning on the readable socket.
TEST(SdlPlatformTest, HeadlessWaitSleepsThroughAReadableSocket) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ASSERT_EQ(::listen(listener, 1), 0);

  SdlOptions options;
  options.headless = true;
  std::unique_ptr<Platform> platform = CreateSdlPlatform(options);
  ASSERT_NE(platform, nullptr);
  ClientSocket& socket = platform->socket();
  socket.SetPort(ntohs(address.sin_port));
  socket.Open();
  const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(peer, 0);
  ASSERT_EQ(::send(peer, "x", 1, MSG_NOSIGNAL), 1);
  InputEvent event;
  for (int i = 0; i < 100 && socket.BytesWaiting() == 0 && socket.Active(); ++i) {
    socket.Poll();
    platform->WaitEvent(event, 10);
  }
  ASSERT_GT(socket.BytesWaiting(), 0);
  // The byte stays unread; a wait that times out still took its whole time.
  for (int i = 0; i < 100; ++i) {
    const uint32_t before = platform->clock().Now();
    if (platform->WaitEvent(event, 200)) continue;  // an event of the window: wait again
    EXPECT_GE(Elapsed(platform->clock().Now(), before), 200);
    break;
  }
  socket.Close();
  ::close(peer);
  ::close(listener);
}

}  // namespace
}  // namespace vh
