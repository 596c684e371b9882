#include "core/captions.h"
#include "core/client_fixture.h"
#include "core/connection_notices.h"
#include "protocol/outbound.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vh::testing {
namespace {

// Files are written as a private umask makes them: the hand-over refuses programs that group
// or others may write, whatever the umask of the machine running the tests.
class StartUpTest : public ClientTest {
 protected:
  StartUpTest() : umask_(::umask(022)) {}
  ~StartUpTest() override { ::umask(umask_); }

 private:
  mode_t umask_;
};

TEST_F(StartUpTest, UpdateFileHandsOverToThePatcher) {
  temp.Write("patch007.pch", "x");
  temp.Write("Patcher.exe", "x");
  MakeClient();
  client->Start();
  ASSERT_EQ(platform.fake_launcher.programs().size(), 1u);
  EXPECT_EQ(platform.fake_launcher.programs()[0], temp.Sub("Patcher.exe"));
  EXPECT_TRUE(main().State().QuitRequested());
  EXPECT_FALSE(main().Closed());
  RunFor(60);  // the first tick closes the client
  EXPECT_TRUE(main().Closed());
  EXPECT_FALSE(client->loop().RunOnce());
}

TEST_F(StartUpTest, HandOverCases) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> started;
  } cases[] = {
      {{"patch007.pch"}, {}},
      {{"Patcher.exe"}, {}},
      {{"patch100.pch", "Patcher.exe"}, {}},
      {{"patch7.pch", "Patcher.exe"}, {}},
      {{"PATCH099.PCH", "patcher.exe"}, {"patcher.exe"}},
      {{"patch000.pch", "patch001.pch", "Patcher.exe"}, {"Patcher.exe"}},
      {{"newexe.exe"}, {}},
      {{"newexe.exe", "Changer.exe"}, {"Changer.exe"}},
      {{"patch050.pch", "Patcher.exe", "newexe.exe", "Changer.exe"},
       {"Patcher.exe", "Changer.exe"}},
  };
  for (const Case& c : cases) {
    TempFolder folder_here;
    for (const std::string& f : c.files) folder_here.Write(f, "x");
    DataFolder data(folder_here.path());
    FakePlatform fake;
    Client here(fake, data, options, desktop);
    here.main().FormCreate();
    std::vector<std::string> expected;
    for (const std::string& s : c.started) expected.push_back(folder_here.Sub(s));
    EXPECT_EQ(fake.fake_launcher.programs(), expected) << c.files.size();
    EXPECT_EQ(here.state().QuitRequested(), !expected.empty());
  }
}

// The hand-over starts only what no one but the player (or root) could have put there: not a
// program that group or others may write, nor one owned by another user, nor one in a folder
// that others may write; and nothing at all when the setting turns updates off.
TEST_F(StartUpTest, HandOverStartsOnlyProgramsNoOtherUserCouldChange) {
  struct Case {
    const char* what;
    mode_t program_mode;
    mode_t folder_mode;
    bool other_owner;
    bool updates;
    bool started;
  } cases[] = {
      {"private program", 0755, 0700, false, true, true},
      {"group-writable program", 0775, 0700, false, true, false},
      {"world-writable program", 0757, 0700, false, true, false},
      {"group-writable folder", 0755, 0770, false, true, false},
      {"world-writable folder", 0755, 0777, false, true, false},
      {"sticky world-writable folder", 0755, 01777, false, true, false},
      {"program of another user", 0755, 0700, true, true, false},
      {"updates = false", 0755, 0700, false, false, false},
  };
  for (const Case& c : cases) {
    if (c.other_owner && ::geteuid() != 0) {
      std::printf("skipped \"%s\": only root can give a file to another user\n", c.what);
      continue;
    }
    TempFolder outer;
    outer.Write("data/patch003.pch", "x");
    outer.Write("data/Patcher.exe", "x");
    const std::string program = outer.Sub("data/Patcher.exe");
    ASSERT_EQ(::chmod(program.c_str(), c.program_mode), 0);
    ASSERT_EQ(::chmod(outer.Sub("data").c_str(), c.folder_mode), 0);
    if (c.other_owner) {
      ASSERT_EQ(::chown(program.c_str(), 65534, 65534), 0);
    }
    DataFolder data(outer.Sub("data"));
    FakePlatform fake;
    ClientOptions here_options = options;
    here_options.updates = c.updates;
    Client here(fake, data, here_options, desktop);
    here.main().FormCreate();
    EXPECT_EQ(fake.fake_launcher.programs().size(), c.started ? 1u : 0u) << c.what;
    EXPECT_EQ(here.state().QuitRequested(), c.started) << c.what;
    // A refused program is the failed hand-over of before: shown, and the client goes on;
    // with updates off nothing is even looked at.
    EXPECT_EQ(fake.fake_dialogs.boxes().size(), c.started || !c.updates ? 0u : 1u) << c.what;
    ::chmod(outer.Sub("data").c_str(), 0700);
  }
}

TEST_F(StartUpTest, AFailedHandOverIsShownAndTheClientGoesOn) {
  temp.Write("patch001.pch", "x");
  temp.Write("Patcher.exe", "x");
  platform.fake_launcher.SetSucceed(false);
  MakeClient();
  client->Start();
  EXPECT_FALSE(main().State().QuitRequested());
  ASSERT_EQ(platform.fake_dialogs.boxes().size(), 1u);
  EXPECT_EQ(platform.fake_dialogs.boxes()[0].caption, "Varnholt");
  RunFor(200);
  EXPECT_FALSE(main().Closed());
}

// The parameter replaces the file as a whole: "param.host" gets the default port 2000, not 3000
// from the file. Only the first line of the file counts, an empty port field means the default,
// and a third field is ignored.
TEST_F(StartUpTest, ConfigurationLine) {
  struct Case {
    const char* param;
    const char* addr_file;  // nullptr: no Addr.adr
    const char* address;
    int port;
  } cases[] = {
      {"", nullptr, "127.0.0.1", 2000},
      {"", "10.0.0.5,3000\r\nignored,1\r\n", "10.0.0.5", 3000},
      {"", "game.example", "game.example", 2000},
      {"", "host,", "host", 2000},
      {"", "host,4000,more", "host", 4000},
      {"10.1.1.1,5000", "10.0.0.5,3000", "10.1.1.1", 5000},
      {"param.host", "10.0.0.5,3000", "param.host", 2000},
  };
  for (const Case& c : cases) {
    TempFolder folder_here;
    if (c.addr_file) folder_here.Write("Addr.adr", c.addr_file);
    DataFolder data(folder_here.path());
    FakePlatform fake;
    ClientOptions opts;
    opts.server = c.param;
    Client here(fake, data, opts, desktop);
    here.Start();
    EXPECT_EQ(fake.fake_socket.open_count(), 1)
        << c.param << "|" << (c.addr_file ? c.addr_file : "");
    EXPECT_EQ(fake.fake_socket.opened_address(), c.address);
    EXPECT_EQ(fake.fake_socket.opened_port(), c.port);
  }
}

TEST_F(StartUpTest, PortThatIsNotDecimalIsShownAndNothingConnects) {
  // One example each of a letter among the digits, a sign, a number above 65535 and a leading
  // space. None of them falls back to the default port.
  for (const char* bad : {"host,20a0", "host,-5", "host,70000", "host, 2000"}) {
    FakePlatform fake;
    ClientOptions opts;
    opts.server = bad;
    Client here(fake, folder, opts, desktop);
    here.Start();
    EXPECT_EQ(fake.fake_socket.open_count(), 0) << bad;
    ASSERT_EQ(fake.fake_dialogs.boxes().size(), 1u) << bad;
    EXPECT_EQ(fake.fake_dialogs.boxes()[0].caption, "Varnholt");
  }
}

TEST_F(StartUpTest, ActivatingAgainWhileInactiveReadsTheLineAgain) {
  MakeClient();
  platform.fake_socket.SetConnectOutcome(std::nullopt);  // the connect stays pending
  client->Start();
  main().FormActivate();
  EXPECT_EQ(socket().open_count(), 1);  // active: nothing happens
  // Once the socket is closed, FormActivate connects again and reads the address afresh, so the
  // file written next takes effect without a new client.
  socket().Close();
  temp.Write("Addr.adr", "other.host,2100");
  main().FormActivate();
  EXPECT_EQ(socket().open_count(), 2);
  EXPECT_EQ(socket().opened_address(), "other.host");
  EXPECT_EQ(socket().opened_port(), 2100);
}

// The caption depends on the connection, not on the creation of the window: it is read once before
// Connect and once after.
TEST_F(StartUpTest, CaptionUntilConnected) {
  MakeClient();
  EXPECT_EQ(platform.fake_display.caption(),
            "\xC1\xA2\xBC\xD3\xC0\xCC \xBE\xC8\x89\xE7\xBD\xC0\xB4\xCF\xB4\xD9.");
  Connect();
  EXPECT_EQ(platform.fake_display.caption(), "Varnholt");
}

TEST_F(StartUpTest, ConnectedSendsTheGreetingAndShowsTheLogOnPanel) {
  MakeClient();
  client->Start();
  Step();
  EXPECT_TRUE(parts.log_on.visible);
  EXPECT_TRUE(parts.log.Has("manager.Clear"));
  EXPECT_TRUE(main().Session().NetStateTimer().running());
  EXPECT_FALSE(main().Session().ReEnterTimer().running());
  RunFor(60);
  std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Padded({2, 10, 0}));
  EXPECT_EQ(sent[1], Padded({255, 0x78, 0x56, 0x34, 0x12}));
}

TEST_F(StartUpTest, ResetSessionEmptiesPanelsWithSyntheticMessages) {
  MakeClient();
  main().SetPlayerId(5);
  parts.click.order.Action = ClickKind::kWalkAndPickUp;
  main().State().RememberLogOn("hero", "pw");
  main().ResetSession();
  EXPECT_EQ(main().State().LastLogOnPassword(), "");  // logged out: typed again next time
  ASSERT_EQ(parts.spell_book.messages.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(parts.spell_book.messages[static_cast<size_t>(i)].Data[0], 26);
    EXPECT_EQ(parts.spell_book.messages[static_cast<size_t>(i)].Data[1], i);
  }
  ASSERT_EQ(parts.items.messages.size(), 24u + 6u + 12u);
  EXPECT_EQ(parts.items.messages[23].Data[0], 24);
  EXPECT_EQ(parts.items.messages[23].Data[1], 23);
  EXPECT_EQ(parts.items.messages[24].Data[0], 22);
  EXPECT_EQ(parts.items.messages[29].Data[1], 5);
  EXPECT_EQ(parts.items.messages[41].Data[0], 50);
  EXPECT_EQ(parts.items.messages[41].Data[1], 11);
  EXPECT_EQ(main().PlayerId(), 0u);
  EXPECT_EQ(parts.click.order.Action, ClickKind::kNone);
  for (const char* call :
       {"log_on.Hide", "bottom.Hide", "notice.Hide", "items.Hide", "spell_book.Hide", "help.Hide",
        "attributes.Hide", "attributes.SessionReset", "manager.Clear", "bottom.ResetPanel",
        "scene.ClearBackground", "bottom.ClearCurrentSpellPicture",
        "spell_book.SetCurrentSpell -1"})
    EXPECT_TRUE(parts.log.Has(call)) << call;
}

TEST_F(StartUpTest, RefusedConnectionShowsConnectFailAndQuits) {
  socket().SetConnectOutcome(kErrorConnectionRefused);
  MakeClient();
  client->Start();
  Step();
  ASSERT_EQ(platform.fake_dialogs.boxes().size(), 1u);
  EXPECT_EQ(platform.fake_dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_EQ(platform.fake_dialogs.boxes()[0].text, "Connect Fail!!!");
  RunFor(100);
  EXPECT_TRUE(main().Closed());
  EXPECT_EQ(main().State().ExitStatus(), kExitConnectFailed);
}

// Any other failure before a connection stood (here a name that does not resolve) ends the
// client as a refused connect does, instead of leaving it waiting for ever.
TEST_F(StartUpTest, AConnectThatFailsOtherwiseAlsoShowsTheBoxAndQuits) {
  socket().SetConnectOutcome(kErrorHostNotFound);
  MakeClient();
  client->Start();
  RunFor(100);
  ASSERT_EQ(platform.fake_dialogs.boxes().size(), 1u);
  EXPECT_EQ(platform.fake_dialogs.boxes()[0].text, "Connect Fail!!!");
  EXPECT_TRUE(main().State().QuitRequested());
  EXPECT_EQ(main().State().ExitStatus(), kExitConnectFailed);
}

class ServerChangeFailureTest : public ClientTest,
                                public ::testing::WithParamInterface<std::string> {};

// A server change to an address that cannot be resolved, or to none at all: the network-state
// line says the client is reconnecting, and after a minute of failed tries the log-on is
// forgotten, the failure box comes up and the program ends with its status.
TEST_P(ServerChangeFailureTest, GivesUpAfterAMinuteOfFailures) {
  const std::string address = GetParam();
  options.server = "first.host,4100";
  Connect();
  RunFor(100);
  parts.log_on.visible = false;
  main().State().RememberLogOn("hero", "pw");
  Receive(OutMessage(66).WordString(address));
  RunFor(60);
  const std::string line = kReconnectingText;
  EXPECT_EQ(parts.bottom.net_state, line);
  socket().SetConnectOutcome(kErrorHostNotFound);  // every try fails
  RunFor(59000);
  EXPECT_EQ(socket().open_count(), 12);  // the first connect, then every five seconds
  EXPECT_FALSE(main().State().QuitRequested());
  EXPECT_TRUE(platform.fake_dialogs.boxes().empty());
  EXPECT_EQ(parts.bottom.net_state, line);
  RunFor(1200);
  ASSERT_EQ(platform.fake_dialogs.boxes().size(), 1u);
  EXPECT_EQ(platform.fake_dialogs.boxes()[0].text, "Connect Fail!!!");
  EXPECT_EQ(socket().open_count(), 12);
  EXPECT_TRUE(main().Closed());
  EXPECT_EQ(main().State().ExitStatus(), kExitConnectFailed);
  // Given up: no silent log-on is left to need the password.
  EXPECT_FALSE(main().State().ReEnterPending());
  EXPECT_EQ(main().State().LastLogOnPassword(), "");
}

INSTANTIATE_TEST_SUITE_P(Addresses, ServerChangeFailureTest,
                         ::testing::Values(std::string("no.such.host"), std::string()));

TEST_F(StartUpTest, LostConnectionIsShownAndQuitsAtTheNextTick) {
  Connect();
  socket().PeerClose();
  Step();
  EXPECT_TRUE(main().State().QuitRequested());
  RunFor(60);
  EXPECT_TRUE(main().Closed());
  ASSERT_EQ(platform.fake_dialogs.boxes().size(), 1u);
  EXPECT_EQ(platform.fake_dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_EQ(platform.fake_dialogs.boxes()[0].text, kConnectionLostText);
  EXPECT_EQ(main().State().ExitStatus(), kExitConnectionLost);
}

TEST_F(StartUpTest, TheConnectionClosedByTheClientItselfShowsNoBox) {
  Connect();
  main().State().RequestQuit();  // the player left
  socket().PeerClose();
  RunFor(60);
  EXPECT_TRUE(main().Closed());
  EXPECT_TRUE(platform.fake_dialogs.boxes().empty());
  EXPECT_EQ(main().State().ExitStatus(), kExitNormal);
}

TEST_F(StartUpTest, ServerChangeReconnectsToTheNewAddressWithTheOldPort) {
  options.server = "first.host,4100";
  Connect();
  main().State().RememberLogOn("hero", "pw");
  RunFor(100);
  parts.log_on.visible = false;  // the log-on was accepted
  parts.log.calls.clear();
  socket().ClearWritten();
  Receive(OutMessage(66).WordString("second.host"));
  RunFor(60);
  EXPECT_FALSE(socket().Active());
  EXPECT_FALSE(main().State().QuitRequested());
  EXPECT_FALSE(main().Session().NetStateTimer().running());
  EXPECT_EQ(socket().open_count(), 1);
  RunFor(4800);
  EXPECT_EQ(socket().open_count(), 1);  // not yet: five seconds after the change
  RunFor(400);
  EXPECT_EQ(socket().open_count(), 2);
  EXPECT_EQ(socket().opened_address(), "second.host");
  EXPECT_EQ(socket().opened_port(), 4100);
  RunFor(100);
  EXPECT_TRUE(client->sockets().Connected());
  EXPECT_FALSE(main().Session().ReEnterTimer().running());
  EXPECT_TRUE(main().Session().NetStateTimer().running());
  EXPECT_FALSE(parts.log_on.visible);  // re-entry: no log-on panel, no reset
  EXPECT_FALSE(parts.log.Has("manager.Clear"));
  std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], Padded({2, 10, 0}));
  OutMessage log_on = outbound::LogOn("hero", "pw");
  EXPECT_EQ(sent[2], Padded(Bytes(log_on.data(), log_on.data() + log_on.length())));
}

TEST_F(StartUpTest, QuitRequestedClosesAtTheNextTickWithoutDrawing) {
  Connect();
  main().SetPlayerId(0);
  parts.manager.changed = true;
  main().State().RequestQuit();
  RunFor(60);
  EXPECT_TRUE(main().Closed());
  EXPECT_FALSE(parts.log.Has("scene.BeginFrame"));
  EXPECT_FALSE(socket().Active());  // closing closes the connection
}

TEST_F(StartUpTest, WindowCloseEndsTheLoop) {
  Connect();
  InputEvent quit;
  quit.type = InputEvent::Type::kQuit;
  platform.PushEvent(quit);
  // The quit event ends the loop in the same pass, without waiting for a tick.
  EXPECT_FALSE(client->loop().RunOnce());
  EXPECT_TRUE(main().Closed());
}

}  // namespace
}  // namespace vh::testing
