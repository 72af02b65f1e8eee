// Asks the release site once per start whether a newer version exists, for the banner
// at the top of the screen (ui/update_banner.cpp) to offer. The request runs in the platform's network
// layer; the frame loop only looks at it once a frame, so no frame ever waits for it.
//
// The site's answer comes from outside: it is fetched only over HTTPS (plain HTTP only
// from this machine, for tests), read only up to a few kilobytes, and its version is
// shown or logged only when it is a plain dotted version text.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "platform/host.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/os.h"

#ifndef SOAKBILL_BUILD_SITE
#define SOAKBILL_BUILD_SITE ""
#endif

namespace sb {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// 127.0.0.0/8 written as four decimal numbers.
bool IsLoopbackV4(std::string_view host) {
  for (int part = 0; part < 4; ++part) {
    const size_t dot = std::min(host.find('.'), host.size());
    const std::string_view digits = host.substr(0, dot);
    unsigned v = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || digits.size() > 3 || r.ec != std::errc() ||
        r.ptr != digits.data() + digits.size() || v > 255 || (part == 0 && v != 127))
      return false;
    if (part == 3) return dot == host.size();
    if (dot == host.size()) return false;
    host.remove_prefix(dot + 1);
  }
  return false;
}

// The host of an http:// address names this machine.
bool IsLoopbackHost(std::string_view authority) {
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    host = host.substr(0, close + 1);
    return host == "[::1]";
  }
  host = host.substr(0, std::min(host.find(':'), host.size()));
  std::string lower(host);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower == "localhost" || IsLoopbackV4(lower);
}

bool IsHttps(std::string_view url) { return StartsWithNoCase(url, "https://") && Os::IsWebUrl(url); }

// The base URL the build or the environment names; empty when there is none. A desktop
// build knows no site of its own: only the environment can name one there.
std::string ConfiguredSite() {
  const char* env = std::getenv("SOAKBILL_RELEASE_SITE");
  if (env && *env) return env;
  if (std::strcmp(Host::PlatformName(), "android") == 0) return SOAKBILL_BUILD_SITE;
  return {};
}

}  // namespace

std::optional<Game::VersionParts> Game::VersionNum(std::string_view v) {
  v = TrimBlanks(v);
  if (v.empty() || v.size() > MaxVersionChars) return std::nullopt;
  if (v.front() == 'v') v.remove_prefix(1);
  VersionParts out{};
  size_t part = 0;
  for (;;) {
    const size_t dot = std::min(v.find('.'), v.size());
    const std::string_view digits = v.substr(0, dot);
    if (digits.empty() || part >= out.size()) return std::nullopt;
    for (char c : digits)
      if (c < '0' || c > '9') return std::nullopt;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out[part++]);
    if (r.ec != std::errc()) return std::nullopt;  // too many digits for a number
    if (dot == v.size()) return out;
    v.remove_prefix(dot + 1);
  }
}

std::optional<std::string> Game::ScanVersion(std::string_view answer) {
  const size_t key = answer.find("\"version\"");
  if (key == std::string_view::npos) return std::nullopt;
  const size_t colon = answer.find(':', key + 9);
  if (colon == std::string_view::npos) return std::nullopt;
  // The value itself must be the quoted text: a bare number is no version, and the
  // next quote on the line would belong to some other key.
  size_t open = colon + 1;
  while (open < answer.size() && std::strchr(" \t\r\n", answer[open])) ++open;
  if (open >= answer.size() || answer[open] != '"') return std::nullopt;
  const size_t close = answer.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view value = TrimBlanks(answer.substr(open + 1, close - open - 1));
  if (!VersionNum(value)) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> Game::ReleaseSiteOf(std::string_view base) {
  base = TrimBlanks(base);
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  if (!Os::IsWebUrl(base) || base.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  const bool https = StartsWithNoCase(base, "https://");
  const size_t hostStart = https ? 8 : 7;
  const std::string_view authority = base.substr(hostStart, base.find('/', hostStart) - hostStart);
  // user:password@host has no place in a release address, and hides the real host.
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  if (!https && !IsLoopbackHost(authority)) return std::nullopt;
  return std::string(base);
}

void Game::CheckUpdate() {
  // A replay asks no site: the recorded answer comes with its frame.
  if (_cmd._replay) return;
  const std::string setting = ConfiguredSite();
  if (setting.empty()) return;
  const std::optional<std::string> site = ReleaseSiteOf(setting);
  if (!site) {
    Logs::Warning(
        "update check off: SOAKBILL_RELEASE_SITE must be an https:// address without a query "
        "(plain http:// only to this machine)");
    return;
  }
  _update._site = *site;
  // The time stamp in the query keeps caches between us and the site from answering.
  _update._updateReq = Http::Get(_update._site + "/version.json?t=" + std::to_string(Os::LocalTicks()),
                                 UpdateTimeoutSeconds, UpdateMaxBytes);
}

void Game::TickUpdate() {
  if (_cmd._replay) {
    ReplayUpdate();
    return;
  }
  if (!_update._updateReq || !_update._updateReq->Done()) return;
  // Released whatever the answer; the check is not repeated during the run.
  const std::shared_ptr<HttpRequest> req = std::move(_update._updateReq);
  _update._updateReq.reset();
  if (!req->Ok()) return;
  const std::optional<std::string> version = ScanVersion(req->Body());
  if (!version) return;
  const std::optional<VersionParts> theirs = VersionNum(*version), ours = VersionNum(_update._appVersion);
  if (!theirs || !ours || !(*theirs > *ours)) return;
  _update._newVersion = version->front() == 'v' ? version->substr(1) : *version;
  Log("update", _update._newVersion);
  NoteUpdate(_update._newVersion);
}

void Game::OpenUpdatePage() {
  // The page opens in the browser only over HTTPS; a plain test site has none. A
  // replay opens nothing on the machine that plays it.
  const std::string page = _update._site + "/apk";
  if (IsHttps(page) && !_cmd._replay) (_update._openUrl ? _update._openUrl : &Os::OpenUrl)(page);
}

}  // namespace sb
