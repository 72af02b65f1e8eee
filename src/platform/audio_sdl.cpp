// The SDL side of Audio: opens the output device and feeds it from the main mixer.
#include <SDL.h>

#include "platform/audio.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace sb {

namespace {

struct DeviceState {
  SDL_AudioDeviceID Device = 0;
  bool SubsystemUp = false;
  bool Paused = false;
  int Rate = 0;
  int Channels = 0;
};

DeviceState& State() {
  static DeviceState s;
  return s;
}

// SDL's audio thread: the device asks for a buffer, the mixer fills it.
void FillBuffer(void* userdata, Uint8* stream, int len) {
  const int channels = State().Channels;
  const int frames = len / int(sizeof(float) * size_t(channels));
  static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), frames, channels);
}

// On a desktop without a sound card ALSA prints a dozen lines to stderr while SDL
// probes it, before SDL reports the failure we already handle. Its error handler is
// swapped for a silent one around our probing. libasound is opened by name so no ALSA
// header or link is needed; without the library there is nothing to hush.
class QuietAlsa {
 public:
  QuietAlsa() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Kept open for the life of the process: the handler may be installed again.
    static void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (lib) _set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (_set) _set(&Silent);
#endif
  }
  ~QuietAlsa() {
    if (_set) _set(nullptr);  // null restores ALSA's default handler
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static void Silent(const char*, int, const char*, int, const char*, ...) {}
  SetHandler _set = nullptr;
};

}  // namespace

Mixer& Audio::MainMixer() {
  // Never destroyed: the device thread may still pull during static destruction when
  // a program exits without Shutdown().
  static Mixer* mixer = new Mixer(AudioClip::Rate);
  return *mixer;
}

bool Audio::Init(bool wantDevice) {
  DeviceState& s = State();
  Mixer& mixer = MainMixer();
  if (s.Device) return true;
  if (!wantDevice) return false;

  QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  s.SubsystemUp = true;

  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::Rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // ~23 ms: low enough for taps, safe on slow phones
  want.callback = &FillBuffer;
  want.userdata = &mixer;
  // The format is fixed (SDL converts if the hardware differs); rate and channel count
  // are taken as granted and the mixer renders to them.
  const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  // Channels is read by the callback, which only starts once the device is unpaused.
  s.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowed);
  if (!s.Device || have.channels < 1 || have.freq <= 0) {
    if (s.Device) SDL_CloseAudioDevice(s.Device);
    s.Device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.SubsystemUp = false;
    return false;
  }
  s.Rate = have.freq;
  s.Channels = have.channels;
  mixer.SetOutputRate(have.freq);
  SDL_PauseAudioDevice(s.Device, s.Paused ? 1 : 0);
  return true;
}

bool Audio::HasDevice() { return State().Device != 0; }

void Audio::SetPaused(bool paused) {
  DeviceState& s = State();
  s.Paused = paused;
  if (s.Device) SDL_PauseAudioDevice(s.Device, paused ? 1 : 0);
}

bool Audio::Paused() { return State().Paused; }

void Audio::Shutdown() {
  DeviceState& s = State();
  if (!s.SubsystemUp) return;
  QuietAlsa quiet;
  // Closing waits for the callback to return, so the mixer is idle afterwards.
  if (s.Device) SDL_CloseAudioDevice(s.Device);
  s.Device = 0;
  s.Rate = 0;
  s.Channels = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.SubsystemUp = false;
}

int Audio::DeviceRate() { return State().Rate; }
int Audio::DeviceChannels() { return State().Channels; }

}  // namespace sb
