#include "platform/os.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace sb {

namespace {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, Os::TicksPerSecond>>;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// tzset() reads the zone again (a phone carried across one, a test setting TZ), and
// without TZ that costs a stat of the system's zone file each time: it runs when TZ
// is not what it was at the last reading, once a minute, and when the wall clock has
// moved away from the steady one (the device slept, or its clock was set). Between
// readings localtime_r works from the rules read last, so a summer-time change still
// shows at once.
struct ZoneReading {
  bool Read = false;
  std::string Tz;  // TZ at the reading; "\x01" when unset
  std::chrono::steady_clock::time_point Steady{};
  int64_t Utc = 0;
};

void ReadZoneWhenDue(int64_t utcTicks) {
  constexpr auto Every = std::chrono::minutes(1);
  constexpr int64_t Jump = 5 * Os::TicksPerSecond;
  static ZoneReading last;
  const char* tz = std::getenv("TZ");
  const std::string_view tzNow = tz ? std::string_view(tz) : std::string_view("\x01");
  const auto now = std::chrono::steady_clock::now();
  const int64_t steadyTicks = std::chrono::duration_cast<TickDuration>(now - last.Steady).count();
  const bool due = !last.Read || tzNow != last.Tz || now - last.Steady >= Every ||
                   std::llabs((utcTicks - last.Utc) - steadyTicks) > Jump;
  if (!due) return;
  tzset();
  last.Read = true;
  last.Tz.assign(tzNow);
  last.Steady = now;
  last.Utc = utcTicks;
}

// The zone offset in force at a UTC instant, in seconds east of Greenwich.
int64_t LocalOffsetSeconds(int64_t utcTicks) {
  time_t t = time_t(FloorDiv(utcTicks - Os::UnixEpochTicks, Os::TicksPerSecond));
  ReadZoneWhenDue(utcTicks);
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

const char* NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

std::string HomeDir() {
  if (const char* home = NonEmptyEnv("HOME")) return home;
  // Services started without a login shell may lack HOME; the password database knows.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string ResolveDataDir() {
  if (const char* dir = NonEmptyEnv("SOAKBILL_DATA_DIR")) return dir;
#ifdef __ANDROID__
  if (const char* dir = SDL_AndroidGetInternalStoragePath()) return dir;
#endif
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/soakbill";
  return HomeDir() + "/.local/share/soakbill";
}

std::string StripTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string& DataDirCache() {
  static std::string dir;
  return dir;
}

std::string ParentDir(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The file a path names, through any symbolic links (a relative link is read from
// its own folder); empty when the links loop or go too deep.
std::string ThroughLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(size_t(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || size_t(n) >= target.size()) return {};
    target.resize(size_t(n));
    path = target.front() == '/' ? target : ParentDir(path) + "/" + target;
  }
  return {};
}

}  // namespace

int64_t Os::UtcTicks() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return UnixEpochTicks + std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
}

int64_t Os::LocalTicks() {
  int64_t utc = UtcTicks();
  return utc + LocalOffsetSeconds(utc) * TicksPerSecond;
}

int64_t Os::DayStampOf(int64_t ticks) { return FloorDiv(ticks, TicksPerDay) * TicksPerDay; }

std::string Os::LocalClockText() {
  int64_t local = LocalTicks();
  int64_t secondOfDay = (local - DayStampOf(local)) / TicksPerSecond;
  char text[40];  // room for any int, so the compiler can see nothing is cut
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(secondOfDay / 3600), int(secondOfDay / 60 % 60),
                int(secondOfDay % 60));
  return text;
}

float Os::Battery() {
  // SDL reads /sys on Linux each time it is asked; a charge moves slowly.
  constexpr auto Refresh = std::chrono::seconds(5);
  static float cached = -1;
  static std::chrono::steady_clock::time_point nextRead{};
  auto now = std::chrono::steady_clock::now();
  if (now < nextRead) return cached;
  nextRead = now + Refresh;
  int percent = -1;
  SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
  bool known = state != SDL_POWERSTATE_UNKNOWN && state != SDL_POWERSTATE_NO_BATTERY && percent >= 0;
  cached = known ? std::min(percent, 100) / 100.f : -1.f;
  return cached;
}

const std::string& Os::DataDir() {
  std::string& dir = DataDirCache();
  if (dir.empty()) {
    dir = StripTrailingSlashes(ResolveDataDir());
    MakeDirs(dir);
  }
  return dir;
}

void Os::ResetDataDirForTests() { DataDirCache().clear(); }

std::optional<std::string> Os::ReadFile(const std::string& path) {
  int fd = OpenRetrying(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  out.reserve(size_t(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, size_t(n));
  }
  ::close(fd);
  return out;
}

bool Os::WriteFile(const std::string& target, std::string_view data) {
  // A link is written through: its target is replaced, the link stays. What stands
  // there must be a plain file (or nothing): a device, a pipe or a folder is refused.
  const std::string path = target.empty() ? target : ThroughLinks(target);
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  // The pid keeps two running copies of the game from sharing a temporary.
  std::string tmp = path + ".tmp-" + std::to_string(getpid());
  int fd = OpenRetrying(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());  // our own partial temporary, never the target
    return false;
  }
  // Make the rename itself durable; file systems that cannot sync a folder still renamed.
  int dir = OpenRetrying(ParentDir(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool Os::AppendFile(const std::string& path, std::string_view data) {
  int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
  if (fd < 0) return false;
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  bool ok = WriteAll(fd, data);
  if (!ok && sized) {
    // A write cut off half-way (a full disk) is taken back, so a retry does not repeat it.
    const int undone = ::ftruncate(fd, before.st_size);
    (void)undone;
  }
  return (::close(fd) == 0) && ok;
}

bool Os::MakeDirs(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

bool Os::FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool Os::IsWebUrl(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  size_t hostStart;
  if (startsWithNoCase("https://"))
    hostStart = 8;
  else if (startsWithNoCase("http://"))
    hostStart = 7;
  else
    return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '\\') return false;
  }
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  return (hostEnd == std::string_view::npos ? url.size() : hostEnd) > hostStart;
}

bool Os::OpenUrl(const std::string& url) { return IsWebUrl(url) && SDL_OpenURL(url.c_str()) == 0; }

#ifndef __EMSCRIPTEN__
// The browser's data folder and clipboard are in os_web.cpp.
void Os::PersistDataDir() {}

namespace {
std::string& OwnClipboard() {
  static std::string text;
  return text;
}
}  // namespace

void Os::SetClipboard(std::string_view text) {
  OwnClipboard().assign(text);
  // Under the dummy video driver this fails quietly and the own clipboard serves.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(OwnClipboard().c_str());
}

std::string Os::Clipboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
  }
  return OwnClipboard();
}
#endif

void Os::LowerThisThread() {
#ifdef __linux__
  // Linux gives each thread a niceness of its own, named by the thread's id.
  setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace sb
