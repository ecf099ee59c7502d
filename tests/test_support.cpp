/*
 * Gives the tests temporary folders, shell runs with captured output, small readers for logs and
 * JSON, and a game instance to step by hand. Run redirects a command's output into a TempDir and
 * reads it back before that folder goes; RunDriver and ContentDir both build on it. ContentDir
 * fills one folder per process, which LayOutFight copies and GameRig enters by default. GameRig
 * changes the working folder of the whole process until it is destroyed, so rigs must be destroyed
 * in reverse order of creation.
 */
#include "tests/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "compose/compose.h"

namespace vqx::test {

TempDir::TempDir() {
  char tmpl[] = "/tmp/vqx-test-XXXXXX";
  char* p = mkdtemp(tmpl);
  if (!p) throw std::runtime_error("mkdtemp failed");
  path_ = p;
}

TempDir::~TempDir() {
  // With an error code, a failed removal is ignored instead of throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path p = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ShellQuote(const std::string& s) {
  std::string r = "'";
  for (char c : s) {
    // A single-quoted shell string cannot hold a quote, so each one closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    if (c == '\'')
      r += "'\\''";
    else
      r += c;
  }
  return r + "'";
}

RunResult Run(const std::string& commandLine) {
  TempDir tmp;
  // The redirections bind to the last command only: given "a; b", just the output of b is
  // captured.
  std::string cmd = commandLine + " >" + ShellQuote(tmp.file("out")) + " 2>" + ShellQuote(tmp.file("err"));
  int status = std::system(cmd.c_str());
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = tmp.read("out");
  r.err = tmp.read("err");
  return r;
}

RunResult RunDriver(const std::string& args) { return Run(ShellQuote(VQX_DRIVER) + " " + args); }

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

long long LoggedAt(const std::vector<std::string>& log, const std::vector<std::string>& parts, long long from) {
  for (const std::string& line : log) {
    // Skipping lines without a leading digit also keeps stoll from throwing on them.
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    const long long pass = std::stoll(line.substr(0, line.find('\t')));
    bool all = pass >= from;
    for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return pass;
  }
  return -1;
}

std::string JsonRaw(const std::string& json, const std::string& field) {
  std::string key = "\"" + field + "\":";
  size_t p = json.find(key);
  if (p == std::string::npos) return {};
  p += key.size();
  size_t e = p;
  int depth = 0;
  bool inString = false;
  // Scans to the first comma or closing bracket outside nesting and strings. In {"a":[1,2],"b":3},
  // field a gives [1,2], as its comma is at depth 1, and b gives 3. String values keep their
  // quotes.
  for (; e < json.size(); ++e) {
    char c = json[e];
    if (inString) {
      // Steps over the escaped character, so \" does not end the string.
      if (c == '\\') ++e;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') ++depth;
    else if (c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    } else if (c == ',' && depth == 0) break;
  }
  return json.substr(p, e - p);
}

long long JsonInt(const std::string& json, const std::string& field) {
  std::string v = JsonRaw(json, field);
  if (v.empty()) throw std::runtime_error("no field " + field + " in " + json);
  return std::stoll(v);
}

}  // namespace vqx::test

namespace vqx::test {

namespace {
// The placeholder set is removed when the test process ends normally; a forked child (a
// death test) that happens to run exit handlers leaves it to its parent.
TempDir* gContentDir = nullptr;
pid_t gContentOwner = 0;
void RemoveContentDir() {
  // A forked child inherits both the pointer and the exit handler, but its process id differs from
  // the stored one.
  if (gContentDir && getpid() == gContentOwner) delete gContentDir;
  gContentDir = nullptr;
}
}  // namespace

const std::string& ContentDir() {
  static TempDir* dir = [] {
    auto* d = new TempDir();
    std::string content = VQX_CONTENT;
    if (!content.empty()) {
      RunResult r = Run(ShellQuote(content) + " " + ShellQuote(d->path()));
      if (r.exitCode != 0) throw std::runtime_error("voltaro-content failed: " + r.err);
    }
    gContentDir = d;
    gContentOwner = getpid();
    std::atexit(RemoveContentDir);
    return d;
  }();
  return dir->path();
}

void LayOutFight(const TempDir& dir) {
  std::filesystem::copy(ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  // Written after the copy, which would throw on finding a config.ini already in place.
  dir.write("config.ini", "[Damage]\r\nVoltaroATK=400\r\nEnemyATK=0\r\n");
}

GameRig::GameRig(const std::string& configIni, const std::string& contentDir, const TGameParts* parts,
                 uint32_t seed) {
  char cwd[4096];
  oldCwd_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
  programDir.write("config.ini", configIni);
  std::error_code ec;
  if (std::filesystem::exists(contentDir + "/image/voltaro.bmp")) {
    std::filesystem::create_directories(programDir.file("image"), ec);
    std::filesystem::copy_file(contentDir + "/image/voltaro.bmp", programDir.file("image/voltaro.bmp"), ec);
  }
  // Comes after the bitmap copy, because a relative contentDir resolves against the old working
  // folder.
  if (chdir(contentDir.c_str()) != 0) throw std::runtime_error("cannot enter " + contentDir);
  host = std::make_unique<plat::HeadlessPlatform>(programDir.path());
  window = std::make_unique<TMainWindow>(host->platform(), parts ? *parts : GameParts());
  window->SeedOverride = seed;
  window->FormCreate();
}

GameRig::~GameRig() {
  window->FormDestroy();
  // The window was built on the host's platform, so it goes first, and both go before the working
  // folder is restored.
  window.reset();
  host.reset();
  if (chdir(oldCwd_.c_str()) != 0) {
  }
}

void GameRig::Pass() {
  // Stamped before the pass runs, so the log carries the frame count from before it.
  host->log.pass = window->IdleFrameCount;
  host->clock.now += 1.0 / 60.0;
  window->UnpacedPass();
}

}  // namespace vqx::test
