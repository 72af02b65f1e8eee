// Every process-wide service back as the process starts with it: what each test (and
// each benchmark that starts a game) begins from, so none depends on what ran before.
#pragma once
#include <cstdint>

#include "base/comfort.h"
#include "base/config.h"
#include "core/game_access.h"
#include "fire/lines.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/gui_sdl.h"
#include "platform/host.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text_cache.h"
#include "platform/texture_detail.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/world.h"

namespace sb {

// The free random source starts on this seed's sequence; the screen is the portrait
// window of a desktop start.
inline constexpr uint64_t ServicesSeed = 7;
inline constexpr int ServicesScreenW = 540, ServicesScreenH = 960;

inline void ResetAllServices() {
  // The scene first: its nodes hold sprites, textures and behaviours of what follows.
  Scene::Clear();
  Time::Reset();
  Screen::Set(ServicesScreenW, ServicesScreenH);
  Rand::Seed(ServicesSeed);
  Logs::Reset();
  Host::Reset();

  // The interface toolkit: no pass left open, no control held, nothing drawn or cached.
  if (Gui::InPass()) Gui::EndPass();
  Gui::ResetInput();
  ResetSdlPointer();
  Event::Current() = Event::Plain(EventType::Ignore);
  Gui::DrawList().Clear();
  Gui::ReleaseCaches();
  TextCache::Shared().SetLimits(TextCache::DefaultLines, TextCache::DefaultBytes,
                                TextCache::DefaultLayouts);

  // The game's own settings and tables.
  Config::ResetTune();
  Comfort::Reset();
  Lines::Reset();
  GameAccess::ErrorList().clear();
  GameAccess::ErrorTotal() = 0;
  GameAccess::UnfiledErrors().clear();
  GameAccess::UnfiledLost() = 0;

  // Assets and what was made from them: the default folder, no picture remembered.
  Assets::SetRoot("");
  Art::Reset();
  TextureDetail::Enabled = true;
  Fx::ResetArt();
  GameAccess::ForgetStreamTexture();
  World::CurrentH = Config::RoomH;

  // The operating system's side: the data folder looked up again, the game's own
  // clipboard empty, no sound device open and nothing playing, no request running.
  Os::ResetDataDirForTests();
  Os::SetClipboard("");
  Audio::Shutdown();
  Audio::MainMixer().Silence();
  Audio::MainMixer().SetMasterVolume(1);
  Audio::MainMixer().SetOutputRate(AudioClip::Rate);
  Http::Shutdown();
}

}  // namespace sb
