#include "core/client.h"

#include "platform/log.h"

#include <algorithm>

namespace vh {

namespace {

template <typename T>
void Fill(T*& slot, T* fallback) {
  if (slot == nullptr) slot = fallback;
}

Subsystems Complete(Subsystems parts, NullSubsystems& nulls) {
  Fill<MessagePanel>(parts.log_on, &nulls.log_on);
  Fill<MessagePanel>(parts.attributes, &nulls.attributes);
  Fill<MessagePanel>(parts.items, &nulls.items);
  Fill<SpellBookPanel>(parts.spell_book, &nulls.spell_book);
  Fill<MessagePanel>(parts.notice, &nulls.notice);
  Fill<BottomPanel>(parts.bottom, &nulls.bottom);
  Fill<HelpPanel>(parts.help, &nulls.help);
  Fill<ObjectManager>(parts.manager, &nulls.manager);
  Fill<SceneComposer>(parts.scene, &nulls.scene);
  Fill<OverlayMenu>(parts.menu, &nulls.menu);
  Fill<LibraryLoader>(parts.libraries, &nulls.libraries);
  Fill<MapGround>(parts.map, &nulls.map);
  Fill<SoundSystem>(parts.sound, &nulls.sound);
  Fill<ClickActionPerformer>(parts.click, &nulls.click);
  return parts;
}

}  // namespace

Client::Client(Platform& platform, const DataFolder& folder, const ClientOptions& options,
               const Subsystems& parts)
    : platform_(platform), timers_(platform.clock()) {
  SetVerboseLogging(options.verbose);
  state_.StartParam = options.server;
  main_ = std::make_unique<TFrmZnMain>(platform, folder, Complete(parts, nulls_), state_, timers_,
                                       platform.MachineNumber());
  sockets_ = std::make_unique<TFrmSockets>(platform.socket(), *main_);
  main_->AttachSockets(*sockets_);
  if (options.trace) sockets_->SetTrace(&trace_);
}

void Client::SetParts(const Subsystems& parts) {
  main_->SetParts(Complete(parts, nulls_));
}

Client::~Client() {
  if (main_ && !main_->Closed()) main_->Close();
  sockets_.reset();
}

void Client::Start() {
  main_->FormCreate();
  main_->FormActivate();
}

int Client::Run() {
  Start();
  while (Step()) {
  }
  return 0;
}

bool Client::Step() {
  if (main_->Closed()) return false;
  int wait = timers_.NextDue();
  if (wait == TimerQueue::kNothingDue || wait > kMaxWaitMs) wait = kMaxWaitMs;
  InputEvent event;
  if (platform_.WaitEvent(event, wait)) HandleEvent(event);
  if (main_->Closed()) return false;
  platform_.socket().Poll();
  timers_.FireDue();
  return !main_->Closed();
}

void Client::HandleEvent(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::kQuit:
      main_->Close();
      break;
    // The window became active again: connect now if no connection stands.
    case InputEvent::Type::kRestored:
      main_->FormActivate();
      break;
    case InputEvent::Type::kExposed:
      state_.RedrawRequested = true;
      break;
    default:
      break;  // keyboard and mouse go to the input handlers of the game view
  }
}

}  // namespace vh
