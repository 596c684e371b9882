#include "core/client.h"

#include <cstdio>

#include "platform/log.h"
#include "ui/toolkit/desktop.h"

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
               Desktop& desktop, const Subsystems& parts)
    : Client(platform, folder, options, desktop,
             std::make_unique<ClientServices>(platform.clock(), options.server), nullptr, parts) {}

Client::Client(Platform& platform, const DataFolder& folder, const ClientOptions& options,
               Desktop& desktop, ClientServices& services, const Subsystems& parts)
    : Client(platform, folder, options, desktop, nullptr, &services, parts) {}

Client::Client(Platform& platform, const DataFolder& folder, const ClientOptions& options,
               Desktop& desktop, std::unique_ptr<ClientServices> own, ClientServices* given,
               const Subsystems& parts)
    : platform_(platform),
      desktop_(desktop),
      full_screen_changed_(options.full_screen_changed),
      own_services_(std::move(own)),
      services_(given != nullptr ? *given : *own_services_),
      loop_(platform, desktop, services_.timers) {
  desktop.EnableHints(services_.timers);
  SetVerboseLogging(options.verbose);
  main_ = std::make_unique<TFrmZnMain>(platform, folder, Complete(parts, nulls_), services_.state,
                                       services_.timers, platform.MachineNumber());
  main_->SetUpdatesAllowed(options.updates);
  sockets_ = std::make_unique<TFrmSockets>(platform.socket(), *main_);
  main_->AttachSockets(*sockets_);
  if (options.trace) sockets_->SetTrace(&trace_);
  if (!options.record_file.empty()) {
    recorder_ =
        std::make_unique<MessageRecorder>(platform.clock(), options.trace ? &trace_ : nullptr);
    std::string error;
    if (recorder_->Open(options.record_file, error)) {
      sockets_->SetTrace(recorder_.get());
    } else {
      std::fprintf(stderr, "varnholt: %s; nothing is recorded\n", error.c_str());
    }
  }
  BindLoop();
}

void Client::BindLoop() {
  loop_.AddClosingCondition(*this);
  loop_.AddKeyFilter(*this);
  // Back from minimised: show everything again, and connect if no connection stands.
  loop_.on_restored = [this] {
    services_.state.RequestRedraw();
    main_->FormActivate();
  };
  // The window's paint request draws the game view again.
  loop_.on_exposed = [this] { services_.state.RequestRedraw(); };
}

bool Client::FilterKey(const InputEvent& key) {
  if (key.key != KeyCode::kEnter || (key.shift & kAlt) == 0) return false;
  Display& display = platform_.display();
  const bool full_screen = !display.FullScreen();
  display.SetFullScreen(full_screen);
  desktop_.Invalidate();
  if (display.FullScreen() == full_screen && full_screen_changed_)
    full_screen_changed_(full_screen);
  return true;
}

void Client::CloseRequested() {
  main_->Close();
}

bool Client::MayClose() const {
  return main_->Closed();
}

Client::~Client() {
  // The window closes while the sockets attached to it still exist. They are then destroyed before
  // main_, to which they were given a reference.
  if (main_ && !main_->Closed()) main_->Close();
  sockets_.reset();
}

void Client::Start() {
  main_->FormCreate();
  main_->FormActivate();
}

int Client::Run() {
  Start();
  loop_.Run();
  return 0;
}

}  // namespace vh
