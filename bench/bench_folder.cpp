/*
 * Makes a uniquely named directory under a memory or disk base and deletes its whole tree when the
 * owning object is destroyed or assigned over.
 */
#include "bench_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace sb::bench {
namespace {

std::string Base(Folder::Where where) {
  if (where == Folder::Where::Memory && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/var/tmp";
}

}  // namespace

Folder::Folder(const std::string& stem, Where where) {
  std::string pattern = Base(where) + "/" + stem + "_" + std::to_string(::getpid()) + "_XXXXXX";
  // mkdtemp fills in the X's in place; on failure _path stays empty.
  if (::mkdtemp(pattern.data())) _path = pattern;
}

Folder::~Folder() {
  std::error_code ec;
  if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    _path = std::move(other._path);
    // Left set, it could make the other's destructor delete this folder.
    other._path.clear();
  }
  return *this;
}

}  // namespace sb::bench
