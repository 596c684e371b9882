#include "platform/ime/ime_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"

namespace vh {
namespace {

// An engine on a bus the test plays: it records what the client sends and the test speaks
// the engine's signals and answers through the listener.
class FakeEngine : public ImeEngine {
 public:
  struct Sent {
    uint32_t keysym;
    bool release;
    uint64_t serial;
  };
  const char* name() const override { return "fake"; }
  void SetListener(ImeEngineListener* listener) override { listener_ = listener; }
  uint64_t SendKey(uint32_t keysym, uint32_t /*keycode*/, uint32_t /*state*/,
                   bool release) override {
    keys.push_back({keysym, release, ++serial_});
    return serial_;
  }
  void FocusIn() override { calls.push_back("FocusIn"); }
  void FocusOut() override { calls.push_back("FocusOut"); }
  void Reset() override { calls.push_back("Reset"); }
  void SetCaret(int, int, int, int) override { calls.push_back("SetCaret"); }
  void SetHangul(bool hangul) override { calls.push_back(hangul ? "Hangul" : "Latin"); }
  int fd() const override { return 7; }
  short events() const override { return 1; }
  void Dispatch() override {}

  ImeEngineListener* listener_ = nullptr;
  std::vector<Sent> keys;
  std::vector<std::string> calls;

 private:
  uint64_t serial_ = 0;
};

constexpr uint32_t kReturnSym = 0xff0d;
const std::string kGa = "\xB0\xA1";   // 가
const std::string kGan = "\xB0\xA3";  // 간

class ImeClientTest : public ::testing::Test {
 protected:
  ImeClientTest() { SetUpClient(); }
  // A new client with an engine of its own, with the focus in an edit.
  void SetUpClient() {
    auto owned = std::make_unique<FakeEngine>();
    engine = owned.get();
    client = std::make_unique<ImeClient>(clock, std::move(owned), 500);
    client->SetFocus(true);
  }

  // A key down with the virtual-key code and the character it types on its own.
  static ImeKey Down(uint32_t keysym, KeyCode vk, std::string text = {}) {
    ImeKey key;
    key.keysym = keysym;
    key.event.type = InputEvent::Type::kKeyDown;
    key.event.key = vk;
    key.text = std::move(text);
    return key;
  }
  static ImeKey Letter(char c) {
    return Down(static_cast<uint32_t>(c), static_cast<KeyCode>(c - 'a' + 'A'), {c});
  }

  // The events out so far, one word each: "down:13", "text:<hex>", "comp:<hex>", "click".
  std::vector<std::string> Out() {
    std::vector<std::string> out;
    InputEvent e;
    while (client->Next(e)) {
      switch (e.type) {
        case InputEvent::Type::kKeyDown:
          out.push_back("down:" + std::to_string(static_cast<int>(e.key)));
          break;
        case InputEvent::Type::kKeyUp:
          out.push_back("up:" + std::to_string(static_cast<int>(e.key)));
          break;
        case InputEvent::Type::kText:
          out.push_back("text:" + Hex(e.text));
          break;
        case InputEvent::Type::kComposition:
          out.push_back("comp:" + Hex(e.text));
          break;
        case InputEvent::Type::kMouseDown:
          out.push_back("click");
          break;
        default:
          out.push_back("other");
      }
    }
    return out;
  }
  static std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
      hex += digits[b >> 4];
      hex += digits[b & 15];
    }
    return hex;
  }
  ImeEngineListener& bus() { return *engine->listener_; }
  uint64_t last_serial() const { return engine->keys.back().serial; }

  // r k s composed into 간, each key taken by the engine.
  void ComposeGan() {
    const char* steps[] = {"\xe3\x84\xb1", "\xea\xb0\x80", "\xea\xb0\x84"};  // ㄱ 가 간
    const char letters[] = {'r', 'k', 's'};
    for (int i = 0; i < 3; ++i) {
      client->Key(Letter(letters[i]));
      bus().OnPreedit(steps[i]);
      bus().OnKeyAnswer(last_serial(), true);
    }
    Out();
  }

  FakeClock clock;
  FakeEngine* engine = nullptr;
  std::unique_ptr<ImeClient> client;
};

// What the engine commits before its answer comes out before the key; the composition closes
// before its text, so that an edit never mistakes the commit for one an Enter made.
TEST_F(ImeClientTest, CommitsComeBeforeTheKeyTheyPrecede) {
  struct Case {
    const char* name;
    ImeKey key;
    bool forwarded;  // the engine hands the key back (and answers taken), else answers not taken
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"Enter handed back",
       Down(kReturnSym, KeyCode::kEnter),
       true,
       {"comp:", "text:b0a3", "down:13"}},
      {"Enter not taken",
       Down(kReturnSym, KeyCode::kEnter),
       false,
       {"comp:", "text:b0a3", "down:13"}},
      {"space handed back",
       Down(' ', KeyCode::kSpace, " "),
       true,
       {"comp:", "text:b0a3", "down:32", "text:20"}},
      {"space not taken",
       Down(' ', KeyCode::kSpace, " "),
       false,
       {"comp:", "text:b0a3", "down:32", "text:20"}},
      {"digit not taken",
       Down('1', static_cast<KeyCode>('1'), "1"),
       false,
       {"comp:", "text:b0a3", "down:49", "text:31"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComposeGan();
    client->Key(c.key);
    EXPECT_TRUE(Out().empty()) << "nothing before the engine speaks";
    bus().OnCommit("\xea\xb0\x84");  // 간
    if (c.forwarded) bus().OnForwardKey(c.key.keysym, 0, 0, false);
    bus().OnKeyAnswer(last_serial(), c.forwarded);
    EXPECT_EQ(Out(), c.want);
  }
}

TEST_F(ImeClientTest, ComposingShowsThePreeditAndBackspaceShrinksIt) {
  client->Key(Letter('r'));
  bus().OnPreedit("\xe3\x84\xb1");
  bus().OnKeyAnswer(last_serial(), true);
  client->Key(Letter('k'));
  bus().OnPreedit("\xea\xb0\x80");
  bus().OnKeyAnswer(last_serial(), true);
  client->Key(Down(0xff08, KeyCode::kBackspace));
  bus().OnPreedit("\xe3\x84\xb1");
  bus().OnKeyAnswer(last_serial(), true);
  EXPECT_EQ(Out(), (std::vector<std::string>{"comp:a4a1", "comp:" + Hex(kGa), "comp:a4a1"}));
}

// One key at a time is out with the engine; everything after it waits, clicks too.
TEST_F(ImeClientTest, LaterEventsWaitForTheKeyBeforeThem) {
  client->Key(Letter('r'));
  InputEvent click;
  click.type = InputEvent::Type::kMouseDown;
  client->Pass(click);
  client->Key(Letter('a'));
  ASSERT_EQ(engine->keys.size(), 1u);
  EXPECT_TRUE(Out().empty());
  bus().OnKeyAnswer(engine->keys[0].serial, false);
  ASSERT_EQ(engine->keys.size(), 2u);
  EXPECT_EQ(engine->keys[1].keysym, 'a');
  bus().OnKeyAnswer(engine->keys[1].serial, false);
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:82", "text:72", "click", "down:65", "text:61"}));
}

TEST_F(ImeClientTest, ASlowEngineGetsTheKeyDeliveredAsItIs) {
  client->Key(Letter('r'));
  client->Key(Letter('k'));
  EXPECT_EQ(client->WaitMs(), 500);
  clock.Advance(499);
  client->Process();
  EXPECT_EQ(client->WaitMs(), 1);
  EXPECT_TRUE(Out().empty());
  clock.Advance(1);
  client->Process();
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:82", "text:72"}));
  ASSERT_EQ(engine->keys.size(), 2u) << "the next key goes once the first is given up";
  // The late answer of the first key delivers nothing again; the second's answer counts.
  bus().OnKeyAnswer(engine->keys[0].serial, false);
  EXPECT_TRUE(Out().empty());
  bus().OnKeyAnswer(engine->keys[1].serial, false);
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:75", "text:6b"}));
  EXPECT_EQ(client->WaitMs(), -1);
}

TEST_F(ImeClientTest, ALostBusDeliversEverythingAndLaterKeysAsTheyAre) {
  ComposeGan();
  client->Key(Letter('r'));
  client->Key(Letter('k'));
  bus().OnLost();
  EXPECT_FALSE(client->alive());
  EXPECT_EQ(client->fd(), -1);
  EXPECT_EQ(Out(), (std::vector<std::string>{"comp:", "down:82", "text:72", "down:75", "text:6b"}));
  client->Key(Letter('s'));
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:83", "text:73"}));
  EXPECT_EQ(engine->keys.size(), 4u) << "nothing more is sent to a lost bus";
}

// The edit keeps its composition as text when the focus leaves; the engine's own is dropped
// and what it sends until the focus is back goes nowhere.
TEST_F(ImeClientTest, FocusOutDropsTheEnginesComposition) {
  ComposeGan();
  engine->calls.clear();
  client->SetFocus(false);
  EXPECT_EQ(engine->calls, (std::vector<std::string>{"Reset", "FocusOut"}));
  bus().OnCommit("\xea\xb0\x84");
  bus().OnPreedit("x");
  EXPECT_TRUE(Out().empty());
  // Outside the edits keys do not go to the engine.
  client->Key(Letter('r'));
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:82", "text:72"}));
  client->SetFocus(true);
  EXPECT_EQ(engine->calls.back(), "FocusIn");
}

// The engine's flush of the composition the last edit kept, arriving once the focus is in the
// next edit, is not typed there a second time; what the engine commits after answering a key
// of the new edit is.
TEST_F(ImeClientTest, TheKeptCompositionIsNotCommittedIntoTheNextEdit) {
  ComposeGan();
  client->SetFocus(false);
  client->SetFocus(true);
  client->Key(Letter('r'));
  bus().OnCommit("\xea\xb0\x84");
  bus().OnCommit("\xea\xb0\x84");
  bus().OnPreedit("\xe3\x84\xb1");
  bus().OnKeyAnswer(last_serial(), true);
  client->Key(Down(' ', KeyCode::kSpace, " "));
  bus().OnCommit("\xe3\x84\xb1");
  bus().OnKeyAnswer(last_serial(), false);
  bus().OnCommit("\xea\xb0\x84");
  EXPECT_EQ(Out(), (std::vector<std::string>{"comp:a4a1", "comp:", "text:a4a1", "down:32",
                                             "text:20", "text:b0a3"}));
}

// A key the engine handed back before its answer goes out once, whatever ends the wait.
TEST_F(ImeClientTest, AKeyHandedBackGoesOutOnceWhenTheWaitEndsOtherwise) {
  enum class End { kFocusLeaves, kTimeRunsOut, kBusLost };
  for (End end : {End::kFocusLeaves, End::kTimeRunsOut, End::kBusLost}) {
    SCOPED_TRACE(static_cast<int>(end));
    SetUpClient();
    client->Key(Down(kReturnSym, KeyCode::kEnter));
    bus().OnForwardKey(kReturnSym, 0, 0, false);
    if (end == End::kFocusLeaves) client->SetFocus(false);
    if (end == End::kTimeRunsOut) {
      clock.Advance(500);
      client->Process();
    }
    if (end == End::kBusLost) bus().OnLost();
    bus().OnKeyAnswer(engine->keys.back().serial, true);
    EXPECT_EQ(Out(), (std::vector<std::string>{"down:13"}));
  }
}

TEST_F(ImeClientTest, KeysOutWithTheEngineWhenTheFocusLeavesAreDeliveredFirst) {
  client->Key(Letter('r'));
  client->Key(Letter('k'));
  client->SetFocus(false);
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:82", "text:72", "down:75", "text:6b"}));
  EXPECT_EQ(engine->keys.size(), 1u) << "the waiting key is not sent to an engine losing the focus";
}

// A key handed back after its answer is still the key it was, once; a key that went out
// already (not taken, or given up on) is not delivered again; one the engine made up gives its
// character only.
TEST_F(ImeClientTest, KeysHandedBackLateOrMadeUp) {
  client->Key(Down(kReturnSym, KeyCode::kEnter));
  bus().OnKeyAnswer(last_serial(), true);
  bus().OnForwardKey(kReturnSym, 0, 0, false);
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:13"}));
  client->Key(Down(kReturnSym, KeyCode::kEnter));
  bus().OnKeyAnswer(last_serial(), false);
  bus().OnForwardKey(kReturnSym, 0, 0, false);
  client->Key(Letter('r'));
  clock.Advance(500);
  client->Process();
  bus().OnForwardKey('r', 0, 0, false);
  EXPECT_EQ(Out(), (std::vector<std::string>{"down:13", "down:82", "text:72"}));
  bus().OnForwardKey('x', 0, 0, false);
  EXPECT_EQ(Out(), (std::vector<std::string>{"text:78"}));
}

}  // namespace
}  // namespace vh
