// The audio device: the process-wide mixer and the output it plays through.
//
// Contract:
// - MainMixer() is one Mixer for the whole process. It exists before Init(), works
//   without any device (tests and headless runs mix nothing out loud but behave the
//   same) and outlives Shutdown(), so voices made at start-up stay valid.
// - Init(true) opens the default output device (asked for 44100 Hz, float, stereo;
//   whatever rate and channel count it grants is accepted and the mixer renders into
//   it). The device pulls from MainMixer() on its own thread.
// - Init(false), or a device that cannot be opened, leaves the game silent. That is a
//   normal case: nothing is logged and nothing is printed; HasDevice() tells.
// - SetPaused(true) stops the device from pulling (app in the background), so every
//   voice keeps its place until SetPaused(false). Without a device it is a no-op.
// - Shutdown() closes the device; Init() may be called again afterwards.
// - All calls come from the logic thread. What it leaves out: device selection,
//   recording, hot-plugging (a lost device simply stays silent).
#pragma once

#include "platform/mixer.h"

namespace sb {

class Audio {
 public:
  // True when a device is open and playing.
  static bool Init(bool wantDevice);
  static bool HasDevice();
  static Mixer& MainMixer();
  static void SetPaused(bool paused);
  static bool Paused();
  static void Shutdown();
  // What the device granted (0 without a device).
  static int DeviceRate();
  static int DeviceChannels();
};

}  // namespace sb
