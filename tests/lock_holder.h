// Another program holding a store's file, as a backup tool, a sync client or a second
// copy of the game does: a child process takes SQLite's exclusive lock (a write lock on
// the 510 bytes after the pending byte at offset 2^30) and keeps it until it is killed,
// or for the given milliseconds.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace sb {

class LockHolder {
 public:
  explicit LockHolder(const std::string& path, int releaseAfterMs = -1) {
    if (pipe(_ready) != 0) return;
    _child = fork();
    if (_child == 0) {
      int fd = open(path.c_str(), O_RDWR);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = 0x40000000 + 2;
      lock.l_len = 510;
      char ok = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      if (write(_ready[1], &ok, 1) != 1) _exit(1);
      if (releaseAfterMs < 0) pause();
      struct timespec t = {releaseAfterMs / 1000, long(releaseAfterMs % 1000) * 1000000L};
      nanosleep(&t, nullptr);
      _exit(0);  // the lock goes with the process
    }
    char ok = 0;
    _held = _child > 0 && read(_ready[0], &ok, 1) == 1 && ok == 'y';
  }
  bool Held() const { return _held; }
  void Release() {
    if (_child > 0) {
      kill(_child, SIGKILL);
      waitpid(_child, nullptr, 0);
      _child = -1;
      close(_ready[0]);
      close(_ready[1]);
    }
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  int _ready[2] = {-1, -1};
  pid_t _child = -1;
  bool _held = false;
};

}  // namespace sb
