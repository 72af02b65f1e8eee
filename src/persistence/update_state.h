// The update check: the version compared, the release site, the request in flight and
// the newer version found.
//
// Game holds one as _update; the fields keep the names they had in Game.
#pragma once
#include <memory>
#include <string>

namespace sb {

class HttpRequest;

struct UpdateState {
  // Update check
  std::string _appVersion = SOAKBILL_VERSION;  // what the site's version is compared with
  std::string _site;                           // the release site of this run; empty when none
  std::shared_ptr<HttpRequest> _updateReq;     // the request in flight
  // Opens the download page; null means the platform's browser (tests put a recorder here).
  bool (*_openUrl)(const std::string& url) = nullptr;
  std::string _newVersion;  // the newer version found, without a leading "v"
};

}  // namespace sb
