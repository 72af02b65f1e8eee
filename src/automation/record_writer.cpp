// Writing a record file as the run goes: each entry one line, the lines gathered here and
// handed to the system whole, once a second of real time, so a run that is cut off (a
// crash, a kill) leaves every line up to its last second and no line cut in two.
#include <charconv>
#include <cstdio>

#include "automation/run_record.h"
#include "platform/log.h"
#include "platform/time.h"

namespace sb {

namespace {

constexpr double FlushEvery = 1;  // real seconds

// The shortest text that reads back as exactly v.
template <class T>
void AppendNumber(std::string& s, T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

}  // namespace

RecordWriter::~RecordWriter() { Close(); }

bool RecordWriter::Open(const std::string& path) {
  Close();
  _path = path;
  _f = std::fopen(path.c_str(), "wb");
  if (!_f) {
    Logs::Warning("record: cannot write " + path + "; this run is not recorded");
    return false;
  }
  // Unbuffered: the lines gathered in _pending go to the file in one write each time.
  std::setvbuf(_f, nullptr, _IONBF, 0);
  _flushedAt = Time::RealNow();
  return true;
}

void RecordWriter::Line(std::string_view s) {
  if (!_f) return;
  _pending.append(s);
  _pending += '\n';
  if (Time::RealNow() - _flushedAt >= FlushEvery) Flush();
}

void RecordWriter::Header(std::string_view appVersion) {
  _line.assign(RunRecord::Magic);
  _line += ' ';
  AppendNumber(_line, RunRecord::Format);
  _line += ' ';
  _line.append(appVersion);
  Line(_line);
  Line(
      "# a soakbill run: its options, seed, clock and screen, then its commands by frame (soakbill -replay "
      "FILE)");
}

void RecordWriter::Seed(uint64_t seed) {
  _line.assign("seed ");
  AppendNumber(_line, seed);
  Line(_line);
}

void RecordWriter::Arg(std::string_view arg) {
  _line.assign("arg ");
  _line += EscapeText(arg);
  Line(_line);
}

void RecordWriter::Start(int64_t frame, bool waited) {
  _line.assign("start ");
  AppendNumber(_line, frame);
  if (waited) _line += " waited";
  Line(_line);
}

void RecordWriter::PrefInt(std::string_view key, int v) {
  _line.assign("pref ");
  _line.append(key);
  _line += " i ";
  AppendNumber(_line, v);
  Line(_line);
}

void RecordWriter::PrefFloat(std::string_view key, float v) {
  _line.assign("pref ");
  _line.append(key);
  _line += " f ";
  AppendNumber(_line, v);
  Line(_line);
}

void RecordWriter::Save(std::string_view json) {
  _line.assign("save ");
  _line += EscapeText(json);
  Line(_line);
}

void RecordWriter::Clock(int64_t frame, int64_t utc, int64_t offset) {
  _line.assign("clock ");
  for (int64_t v : {frame, utc}) {
    AppendNumber(_line, v);
    _line += ' ';
  }
  AppendNumber(_line, offset);
  Line(_line);
}

void RecordWriter::Screen(int64_t frame, int w, int h, float sx, float sy, float sw, float sh) {
  _line.assign("screen ");
  AppendNumber(_line, frame);
  for (int v : {w, h}) {
    _line += ' ';
    AppendNumber(_line, v);
  }
  for (float v : {sx, sy, sw, sh}) {
    _line += ' ';
    AppendNumber(_line, v);
  }
  Line(_line);
}

void RecordWriter::Dt(int64_t frame, double dt) {
  _line.assign("dt ");
  AppendNumber(_line, frame);
  _line += ' ';
  AppendNumber(_line, dt);
  Line(_line);
}

void RecordWriter::Commanded(int64_t frame, const Command& c) {
  const CommandInfo& info = InfoOf(c.Kind);
  _line.assign("c ");
  AppendNumber(_line, frame);
  _line += ' ';
  _line.append(info.Name);
  for (int i = 0; i < info.Args; ++i) {
    _line += ' ';
    AppendNumber(_line, c.Arg(i));
  }
  Line(_line);
}

void RecordWriter::Update(int64_t frame, std::string_view version) {
  _line.assign("update ");
  AppendNumber(_line, frame);
  _line += ' ';
  _line += EscapeText(version);
  Line(_line);
}

void RecordWriter::Clip(int64_t frame, std::string_view text) {
  _line.assign("clip ");
  AppendNumber(_line, frame);
  _line += ' ';
  _line += EscapeText(text);
  Line(_line);
}

void RecordWriter::End(int64_t frame) {
  _line.assign("end ");
  AppendNumber(_line, frame);
  Line(_line);
}

void RecordWriter::Flush() {
  _flushedAt = Time::RealNow();
  if (!_f || _pending.empty()) return;
  if (std::fwrite(_pending.data(), 1, _pending.size(), _f) != _pending.size()) {
    Logs::Warning("record: writing " + _path + " failed; the record stops here");
    std::fclose(_f);
    _f = nullptr;
  }
  _pending.clear();
}

void RecordWriter::Close() {
  Flush();
  if (!_f) return;
  std::fclose(_f);
  _f = nullptr;
}

}  // namespace sb
