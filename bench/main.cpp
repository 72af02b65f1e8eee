// The benchmark program's start: every benchmark runs in a process of its own, forked
// from this one before any benchmark has run, so each starts on the heap, the caches
// and the services a fresh process has, whatever ran before it.
//
// Why: in one shared process, a duck's prop rebuilt on a tier change (allocating as it
// goes) and a repaint of 200 cached labels (allocating nothing, but walking the cache
// it filled at set-up) read 15-20 % slower after any benchmark that had started and
// ended a game, with every service reset in between. What a played game leaves is the
// C library's heap: free lists full of holes between the blocks that outlive a game,
// so new blocks come slower and lie scattered. With the allocator's per-thread cache
// turned off (GLIBC_TUNABLES=glibc.malloc.tcache_count=0) the same tier change read
// 1.25 times slower alone and 1.8 times slower after a busy floor: the gap is the
// allocator's, not the code's. No reset gives a heap back its first shape; a fresh
// process does.
//
// SOAKBILL_BENCH_ONE_PROCESS=1 runs them all in this one process instead, to see that
// effect. --benchmark_out files are written by each process in turn and joined here.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A console reporter whose columns are as wide as the longest name of the whole run,
// and which prints the machine's description and the column header only once.
class Console : public benchmark::ConsoleReporter {
 public:
  Console(size_t width, bool first, OutputOptions opts) : ConsoleReporter(opts), _width(width), _first(first) {}
  bool ReportContext(const Context& context) override {
    if (_first) {
      Context wide = context;
      wide.name_field_width = _width;
      ConsoleReporter::ReportContext(wide);
    }
    name_field_width_ = _width;
    printed_header_ = !_first;
    return true;
  }

 private:
  size_t _width;
  bool _first;
};

std::string FlagValue(int argc, char** argv, const std::string& flag) {
  std::string value;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag.c_str(), flag.size()) == 0 && argv[i][flag.size()] == '=')
      value = argv[i] + flag.size() + 1;
  return value;
}

bool HasFlag(int argc, char** argv, const std::string& flag) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == flag || a == flag + "=true" || a == flag + "=1") return true;
  }
  return false;
}

char* ProgramName = nullptr;  // argv[0], which the library keeps for its report

// Sets flags in this process as the command line would (only those given change).
void SetFlags(std::vector<std::string> flags) {
  std::vector<char*> args = {ProgramName};
  for (auto& f : flags) args.push_back(f.data());
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
}

// The names of the benchmarks the filter selects, as --benchmark_list_tests prints them.
std::vector<std::string> ListNames() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    SetFlags({"--benchmark_list_tests=true"});
    benchmark::RunSpecifiedBenchmarks();
    std::fflush(stdout);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(got));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  std::vector<std::string> names;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

std::string ExactPattern(const std::string& name) {
  std::string p = "^";
  for (char c : name) {
    if (std::strchr("[](){}.*+?^$|\\", c)) p += '\\';
    p += c;
  }
  return p + "$";
}

// Joins the output files of the processes into the one asked for.
bool JoinOutputs(const std::string& out, const std::string& format, const std::vector<std::string>& parts) {
  std::ofstream file(out);
  if (format.empty() || format == "json") {
    nlohmann::json joined;
    for (const std::string& part : parts) {
      std::ifstream in(part);
      nlohmann::json one = nlohmann::json::parse(in, nullptr, false);
      if (one.is_discarded()) continue;
      if (joined.is_null()) {
        joined = one;
        continue;
      }
      for (auto& b : one["benchmarks"]) joined["benchmarks"].push_back(b);
    }
    file << joined.dump(2) << "\n";
  } else {
    bool first = true;
    for (const std::string& part : parts) {
      std::ifstream in(part);
      std::string line;
      if (!first && format == "csv") std::getline(in, line);  // the header, once is enough
      while (std::getline(in, line)) file << line << "\n";
      first = false;
    }
  }
  for (const std::string& part : parts) std::remove(part.c_str());
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = FlagValue(argc, argv, "--benchmark_out");
  const std::string outFormat = FlagValue(argc, argv, "--benchmark_out_format");
  const std::string format = FlagValue(argc, argv, "--benchmark_format");
  const bool listing = HasFlag(argc, argv, "--benchmark_list_tests");
  ProgramName = argv[0];
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const char* one = std::getenv("SOAKBILL_BENCH_ONE_PROCESS");
  if (listing || (one && *one && std::strcmp(one, "0") != 0)) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }

  const std::vector<std::string> names = ListNames();
  size_t width = 10;
  for (const std::string& n : names) width = std::max(width, n.size() + 10);  // room for "_median" etc.
  const auto opts = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;

  std::vector<std::string> parts;
  int failed = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string part = out.empty() ? "" : out + ".part" + std::to_string(i);
    std::fflush(stdout);
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      return 1;
    }
    if (child == 0) {
      if (!part.empty()) SetFlags({"--benchmark_out=" + part});
      if (format.empty() || format == "console") {
        Console console(width, i == 0, opts);
        benchmark::RunSpecifiedBenchmarks(&console, ExactPattern(names[i]));
      } else {
        benchmark::RunSpecifiedBenchmarks(ExactPattern(names[i]));
      }
      std::cout.flush();
      std::fflush(nullptr);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cerr << names[i] << " ended with status " << status << "\n";
      ++failed;
    }
    if (!part.empty()) parts.push_back(part);
  }
  if (!out.empty() && !JoinOutputs(out, outFormat, parts)) {
    std::cerr << "could not write " << out << "\n";
    return 1;
  }
  benchmark::Shutdown();
  return failed ? 1 : 0;
}
