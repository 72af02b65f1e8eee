// A folder of a benchmark's own, removed with it: a fresh name each time (the process id
// and a random part), so two benchmark programs running side by side never share one.
// In memory (tmpfs, /dev/shm) where the figure is the program's own work and a disk
// sync would only add the disk's noise; on the disk ($TMPDIR or /var/tmp) where the
// sync is what is measured.
#pragma once
#include <filesystem>
#include <string>

namespace sb::bench {

class Folder {
 public:
  enum class Where { Memory, Disk };
  Folder() = default;  // no folder
  Folder(const std::string& stem, Where where);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  Folder(Folder&& other) noexcept : _path(std::move(other._path)) { other._path.clear(); }
  Folder& operator=(Folder&& other) noexcept;

  // Empty when no folder could be made.
  const std::filesystem::path& Path() const { return _path; }
  bool Ok() const { return !_path.empty(); }

 private:
  std::filesystem::path _path;
};

}  // namespace sb::bench
