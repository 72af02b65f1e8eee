// The browser build makes no requests of its own: the page is always the build its site
// serves, and the service worker brings a newer one. Every request fails at once, so the
// update check, should anything start one, ends quietly on its first poll.
#include "platform/http.h"

namespace sb {

namespace {
constexpr const char* NoRequests = "the browser build makes no requests of its own";
}  // namespace

HttpRequest::~HttpRequest() = default;

void HttpRequest::Detach() {}

void HttpRequest::Fail(std::string why) {
  _body.clear();
  _error = std::move(why);
  _ok = false;
  _done = true;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, float, size_t) {
  auto req = std::make_shared<HttpRequest>(HttpRequest::Passkey{}, url);
  req->Fail(NoRequests);
  return req;
}

std::string Http::Refusal(const std::string&, bool) { return NoRequests; }
void Http::Poll() {}
int Http::Active() { return 0; }
void Http::Shutdown() {}

}  // namespace sb
