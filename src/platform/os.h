// Operating-system services: wall clocks, battery, the data folder, files, the browser.
//
// Contract:
// - Clocks are tick counts: int64, 100-nanosecond units since 0001-01-01 00:00:00 of
//   the proleptic Gregorian calendar (1970-01-01 00:00 UTC is UnixEpochTicks). Local
//   ticks are UTC ticks plus the zone's offset at that moment, so a local tick count
//   reads as the local wall-clock time. A day stamp is the tick count of a midnight:
//   always a whole multiple of TicksPerDay. Daily content keys off LocalDayStamp().
//   The zone itself is read again when TZ changes, once a minute, and after the wall
//   clock jumps (a sleep, a clock set by hand), so local readings are cheap to ask for
//   every frame; a zone file changed on disk shows within a minute.
// - Battery() is the charge in 0..1, or -1 when the device reports none (a desktop).
//   It needs no SDL_Init and is refreshed at most every few seconds, since reading it
//   costs file reads on Linux; calling it every frame is fine.
// - DataDir() is the per-app folder for saves and logs, without a trailing slash:
//   $SOAKBILL_DATA_DIR when set and not empty, else $XDG_DATA_HOME/soakbill (only an
//   absolute XDG_DATA_HOME counts), else $HOME/.local/share/soakbill. It is created
//   (with parents) on first use and then cached; ResetDataDirForTests() forgets it so
//   the environment is read again. An Android port returns its internal storage path.
// - Files: failures come back as return values (nullopt, false), never logged and
//   never thrown. WriteFile replaces a file atomically: the data goes to a temporary
//   beside it, is flushed to the disk, then renamed over the target, so a crash leaves
//   either the old file or the new one, never a half-written one. A symbolic link is
//   written through (its target replaced, the link kept); a path that names anything
//   but a plain file or nothing (a device, a pipe, a folder) is refused.
// - OpenUrl() hands a web address to the platform's browser. The address may come
//   from outside (an update notice), so only http:// and https:// URLs with a host
//   and no spaces or control characters are accepted; anything else is refused.
// - The clipboard holds text only; what it holds may come from anywhere and is read
//   as untrusted input by the caller. In the browser (os_web.cpp) copying reaches the
//   system's clipboard where the page may write it; reading gives what was last copied,
//   pasted into the page or read from the system (a read asks the browser, whose answer
//   serves the next read).
// - All calls are for the logic thread; none keeps state beyond the data-folder,
//   battery and zone caches.
// - Left out: file listing, file watching, permissions, anything asynchronous.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

class Os {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // Now, UTC.
  static int64_t UtcTicks();
  // Now, local wall-clock time (UTC plus the zone offset in force now).
  static int64_t LocalTicks();
  static int64_t TicksFromUnix(int64_t unixSeconds) { return UnixEpochTicks + unixSeconds * TicksPerSecond; }
  // Local midnight of today.
  static int64_t LocalDayStamp() { return DayStampOf(LocalTicks()); }
  // The midnight that starts the day a tick count falls in.
  static int64_t DayStampOf(int64_t ticks);
  // Local time of day as "HH:mm:ss".
  static std::string LocalClockText();

  // Charge 0..1, or -1 when unknown.
  static float Battery();

  static const std::string& DataDir();
  static void ResetDataDirForTests();

  static std::optional<std::string> ReadFile(const std::string& path);
  // Atomic replace through a flushed temporary beside the target, through links.
  static bool WriteFile(const std::string& path, std::string_view data);
  // Creates the file when missing; a failed write leaves the file as it was.
  static bool AppendFile(const std::string& path, std::string_view data);
  // Creates a folder with its parents; true when it exists afterwards.
  static bool MakeDirs(const std::string& path);
  // True for an existing file that is not a folder.
  static bool FileExists(const std::string& path);
  // Sends what was written to the data folder on to lasting storage, where the folder
  // lives in memory (the browser: to IndexedDB, in the background); nothing elsewhere.
  static void PersistDataDir();

  // True for an http:// or https:// URL with a host (the only kind OpenUrl accepts).
  static bool IsWebUrl(std::string_view url);
  // Opens a web page in the browser; false when refused or when no browser opened.
  static bool OpenUrl(const std::string& url);

  // The system clipboard's text while a window runs; without one (headless, tests) a
  // clipboard of this process alone, so copying and pasting still pair up.
  static void SetClipboard(std::string_view text);
  static std::string Clipboard();

  // From now on the calling thread gets the processor only after the program's other
  // threads, short of starving (a niceness of 10, Linux and Android); elsewhere nothing
  // changes. For work on the side that the frames must not wait for.
  static void LowerThisThread();
};

}  // namespace sb
