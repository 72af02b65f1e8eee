// A run's record file: a plain, line-based text that holds everything a run took from
// outside (its options and seed, the record it started from, its settings, the screen,
// the wall clock, the frame times of a window, the update check's answer, a pasted
// code) and every command it carried out, each with its frame, so a replay can play
// the same run again. One entry a line, a word first:
//
//   soakbill-record 1 0.1.0           format 1, written by soakbill 0.1.0
//   # ...                             a comment
//   seed 3                            the free random source's seed
//   arg -autoplay                     the run's options, one a line (output ones left out)
//   start 1                           the frame the run started on ("start 40 waited":
//                                     after waiting for a store another program held)
//   pref bgm_vol f 0.5                a setting read at the start (i: whole, f: number)
//   save {"version":...}              the saved record the run started from (JSON)
//   clock 1 638... 324000000000       wall clock: UTC ticks and the zone's offset, from a frame on
//   screen 1 540 960 0 0 540 960      screen size and safe area, from a frame on
//   dt 2 0.016734                     a frame's real seconds, where not exactly 1/60
//   c 12 hold 0                       a command carried out in a frame, with its numbers
//   update 95 1.2.0                   the update check found a version in a frame
//   clip 300 SOAKBILL-v...            the clipboard a paste read in a frame
//   end 72001                         the run's last frame
//
// Texts (arg, save, clip, update) escape a backslash as \\ and line breaks as \n and \r.
// Frames count Step calls from 1; a command's frame is the frame whose Step carried it
// out (a tap raises it in that frame's input, before the Step).
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/command.h"

namespace sb {

struct RunRecord {
  static constexpr std::string_view Magic = "soakbill-record";
  static constexpr int Format = 1;

  struct Pref {
    std::string Key;
    bool Float = false;
    int Int = 0;
    float Value = 0;
  };
  struct ClockAt {
    int64_t Frame = 0, Utc = 0, Offset = 0;
  };
  struct ScreenAt {
    int64_t Frame = 0;
    int W = 0, H = 0;
    float SafeX = 0, SafeY = 0, SafeW = 0, SafeH = 0;
  };
  struct CommandAt {
    int64_t Frame = 0;
    Command Cmd;
  };
  struct DtAt {
    int64_t Frame = 0;
    double Dt = 0;
  };
  struct TextAt {
    int64_t Frame = 0;
    std::string Text;
  };

  std::string Version;  // the app version that wrote it
  uint64_t Seed = 0;
  std::vector<std::string> Args;  // the run's own options, without the program name
  int64_t StartFrame = 1;
  bool Waited = false;
  std::vector<Pref> Prefs;
  std::optional<std::string> Save;
  std::vector<ClockAt> Clocks;
  std::vector<ScreenAt> Screens;
  std::vector<CommandAt> Commands;
  std::vector<DtAt> Dts;
  std::vector<TextAt> Updates, Clips;
  int64_t End = -1;  // -1: the file stops without an end (the run was cut off)
};

// Reads a record file. A file of another format or app version, or one with a line
// that does not read, is refused: false, and why names the line ("line 7: ...").
bool ParseRunRecord(std::string_view text, std::string_view appVersion, RunRecord& out, std::string& why);

// Backslash, line feed and carriage return escaped, and back.
std::string EscapeText(std::string_view s);
bool UnescapeText(std::string_view s, std::string& out);

// Writes a record file line by line as the run goes, so a run cut off still leaves
// everything up to its last second. Failures stop the writing, with a warning.
class RecordWriter {
 public:
  RecordWriter() = default;
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return _f != nullptr; }
  void Header(std::string_view appVersion);
  void Seed(uint64_t seed);
  void Arg(std::string_view arg);
  void Start(int64_t frame, bool waited);
  void PrefInt(std::string_view key, int v);
  void PrefFloat(std::string_view key, float v);
  void Save(std::string_view json);
  void Clock(int64_t frame, int64_t utc, int64_t offset);
  void Screen(int64_t frame, int w, int h, float sx, float sy, float sw, float sh);
  void Dt(int64_t frame, double dt);
  void Commanded(int64_t frame, const Command& c);
  void Update(int64_t frame, std::string_view version);
  void Clip(int64_t frame, std::string_view text);
  void End(int64_t frame);
  // Hands the lines gathered so far to the system, whole; the writer does this itself
  // once a second of real time, and at the end.
  void Flush();
  void Close();

 private:
  void Line(std::string_view s);
  std::FILE* _f = nullptr;
  std::string _line;     // the line being built, its buffer reused
  std::string _pending;  // whole lines not yet handed to the system
  std::string _path;
  double _flushedAt = 0;
};

}  // namespace sb
