#include "ports/program_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

TEST(ProgramStateTest, TheFirstFailingCauseGivesTheExitStatus) {
  struct Case {
    const char* what;
    std::vector<int> requests;
    int status;
  };
  const Case cases[] = {
      {"the player quits", {kExitNormal}, kExitNormal},
      {"an updater took over, then the connect failed",
       {kExitNormal, kExitConnectFailed},
       kExitConnectFailed},
      {"refused version, then the connection went",
       {kExitVersionRejected, kExitConnectionLost},
       kExitVersionRejected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramState state;
    EXPECT_FALSE(state.QuitRequested());
    for (int status : c.requests) state.RequestQuit(status);
    EXPECT_TRUE(state.QuitRequested());
    EXPECT_EQ(state.ExitStatus(), c.status);
  }
}

TEST(ProgramStateTest, TheTickTakesTheRedrawRequestOnce) {
  ProgramState state;
  EXPECT_FALSE(state.TakeRedrawRequest());
  state.RequestRedraw();
  state.RequestRedraw();
  EXPECT_TRUE(state.TakeRedrawRequest());
  EXPECT_FALSE(state.RedrawRequested());
  EXPECT_FALSE(state.TakeRedrawRequest());
}

TEST(ProgramStateTest, AForgottenLogOnLeavesNoPasswordBehind) {
  ProgramState state("host,2000");
  EXPECT_EQ(state.StartParam(), "host,2000");
  state.RememberLogOn("hero", "a long password past the small buffer");
  state.RememberLogOn("hero", "s3cret");  // the next attempt replaces the first
  EXPECT_EQ(state.LastLogOnPassword(), "s3cret");
  state.ForgetLogOn();
  EXPECT_EQ(state.LastLogOnId(), "");
  EXPECT_EQ(state.LastLogOnPassword(), "");
}

}  // namespace
}  // namespace vh
