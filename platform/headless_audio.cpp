// Simulated sound and music devices of the headless platform.
#include "platform/headless_audio.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/headless.h"

namespace vqx::plat {

namespace {
// An end time that the clock never reaches: used for looping tunes, tunes of unknown length and
// "no fade".
constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

// Rounding to whole microseconds lets start and end times be compared as integers.
int64_t ToUs(double seconds) { return std::llround(seconds * 1e6); }
}  // namespace

// ---------------------------------------------------------------------------------------
// Sound effects

int64_t HeadlessSound::nowUs() const { return ToUs(clock_.seconds()); }

bool HeadlessSound::start() {
  log(std::string("se start\t") + (deviceAvailable_ ? "1" : "0"));
  return deviceAvailable_;
}

// The id is the buffer's index. Slots are never removed, so an id is not reused after release. A
// byte rate of 0, which would divide by zero, or empty data gives -1 and takes no slot. 22050
// bytes at 44100 a second last 500000 microseconds.
int HeadlessSound::createBuffer(const WaveFormat& fmt, std::span<const uint8_t>, std::span<const uint8_t> pcm) {
  if (fmt.avgBytes == 0 || pcm.empty()) {
    log("se create\t-1\t" + std::to_string(pcm.size()) + "\t" + std::to_string(fmt.avgBytes));
    return -1;
  }
  Buffer b;
  b.live = true;
  b.lengthUs = ToUs(static_cast<double>(pcm.size()) / fmt.avgBytes);
  buffers_.push_back(b);
  const int id = static_cast<int>(buffers_.size()) - 1;
  log("se create\t" + std::to_string(id) + "\t" + std::to_string(pcm.size()) + "\t" + std::to_string(fmt.avgBytes));
  return id;
}

void HeadlessSound::nameBuffer(int id, std::string_view key) {
  if (id < 0 || id >= static_cast<int>(buffers_.size())) return;
  buffers_[static_cast<size_t>(id)].key = key;
  log("se name\t" + std::to_string(id) + "\t" + std::string(key));
}

// A released buffer keeps its key, so later log lines can still name it; "-" stands for no buffer.
std::string HeadlessSound::keyOf(int id) const {
  if (id < 0 || id >= static_cast<int>(buffers_.size())) return "-";
  return buffers_[static_cast<size_t>(id)].key;
}

void HeadlessSound::releaseBuffer(int id) {
  log("se release\t" + std::to_string(id) + "\t" + keyOf(id));
  if (id < 0 || id >= static_cast<int>(buffers_.size())) return;
  // Channels holding the buffer are reset, so none is left bound to a dead one.
  for (Channel& c : channels_)
    if (c.buffer == id) c = Channel{};
  buffers_[static_cast<size_t>(id)].live = false;
}

// An unknown or released buffer becomes -1: the channel is still reset, but then has nothing to
// play.
void HeadlessSound::bind(int ch, int bufferId) {
  if (bufferId >= static_cast<int>(buffers_.size()) || (bufferId >= 0 && !buffers_[static_cast<size_t>(bufferId)].live))
    bufferId = -1;
  log("se bind\t" + std::to_string(ch) + "\t" + keyOf(bufferId));
  if (!valid(ch)) return;
  // A fresh duplicate: silent until played, at full volume.
  channels_[static_cast<size_t>(ch)] = Channel{};
  channels_[static_cast<size_t>(ch)].buffer = bufferId;
}

// Restarts from the current clock time and puts the volume back to 0, so a setVolume meant for
// this sound has to come after play.
void HeadlessSound::play(int ch, bool loop) {
  if (!valid(ch)) return;
  Channel& c = channels_[static_cast<size_t>(ch)];
  log("se play\t" + std::to_string(ch) + "\t" + keyOf(c.buffer) + "\t" + (loop ? "loop" : "once"));
  if (c.buffer < 0) return;
  c.playing = true;
  c.loop = loop;
  c.startUs = nowUs();
  c.volume = 0;
}

// The binding and volume stay, so play can start the same buffer again.
void HeadlessSound::stop(int ch) {
  if (!valid(ch)) return;
  Channel& c = channels_[static_cast<size_t>(ch)];
  log("se stop\t" + std::to_string(ch) + "\t" + keyOf(c.buffer));
  c.playing = false;
}

void HeadlessSound::setVolume(int ch, int centibels) {
  if (!valid(ch)) return;
  Channel& c = channels_[static_cast<size_t>(ch)];
  log("se volume\t" + std::to_string(ch) + "\t" + keyOf(c.buffer) + "\t" + std::to_string(centibels));
  c.volume = centibels;
}

// Nothing clears playing when a sound runs out; the clock decides. A 500000 microsecond buffer
// started at 2000000 sounds up to 2499999 and has ended at 2500000.
bool HeadlessSound::sounding(const Channel& c) const {
  if (!c.playing || c.buffer < 0) return false;
  if (c.loop) return true;
  return nowUs() - c.startUs < buffers_[static_cast<size_t>(c.buffer)].lengthUs;
}

bool HeadlessSound::busy(int ch) {
  if (!valid(ch)) return false;
  const Channel& c = channels_[static_cast<size_t>(ch)];
  const bool b = sounding(c);
  log("se busy\t" + std::to_string(ch) + "\t" + keyOf(c.buffer) + "\t" + (b ? "1" : "0"));
  return b;
}

// Unlike busy, this adds no log line. A volume of -10000 or lower counts as silence even while the
// channel runs.
bool HeadlessSound::audible(int ch) const {
  return valid(ch) && sounding(channels_[static_cast<size_t>(ch)]) && channels_[static_cast<size_t>(ch)].volume > -10000;
}

int HeadlessSound::volume(int ch) const { return valid(ch) ? channels_[static_cast<size_t>(ch)].volume : 0; }

int HeadlessSound::buffersLive() const {
  int n = 0;
  for (const Buffer& b : buffers_) n += b.live ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------------------
// Music

int64_t HeadlessMusic::nowUs() const { return ToUs(clock_.seconds()); }

void HeadlessMusic::ready() { log_.event("bgm ready"); }

void HeadlessMusic::read(const uint8_t* bytes, size_t size) {
  // Stopped before the new bytes are examined, so the old tune ends even if they turn out
  // unplayable.
  playing_ = false;  // the running tune is replaced
  format_ = DetectTuneFormat(bytes, size);
  // -1 means unknown length, which stays so for formats other than WAV; start then gives such a
  // tune no end.
  lengthUs_ = -1;
  if (format_ == TuneFormat::Wav) {
    double seconds = 0;
    if (WavSeconds(bytes, size, seconds))
      lengthUs_ = ToUs(seconds);
    else
      format_ = TuneFormat::None;  // a WAV the decoder cannot read plays nothing
  }
  log_.event("bgm read\t" + name_ + "\t" + std::to_string(size) + "\t" + TuneFormatName(format_) + "\t" +
             std::to_string(lengthUs_ < 0 ? -1 : lengthUs_ / 1000));
}

// start() alone turns this into an end time, so a change during play takes effect at the next
// start.
void HeadlessMusic::setLoop(bool loop) {
  loop_ = loop;
  log_.event(std::string("bgm loop\t") + (loop ? "1" : "0"));
}

void HeadlessMusic::start() {
  log_.event("bgm start\t" + name_);
  if (format_ == TuneFormat::None) {
    playing_ = false;
    return;
  }
  playing_ = true;
  const int64_t now = nowUs();
  // A 3 second WAV started at 10 seconds ends at 13000000, unless it loops.
  endUs_ = (loop_ || lengthUs_ < 0) ? kForever : now + lengthUs_;
  // Drops the fade of an earlier run, which would otherwise cut this one short.
  fadeEndUs_ = kForever;
}

void HeadlessMusic::stop() {
  log_.event("bgm stop\t" + name_);
  playing_ = false;
}

void HeadlessMusic::fadeOut(int ms) {
  log_.event("bgm fadeout\t" + name_ + "\t" + std::to_string(ms));
  // Uses streaming() rather than isStreaming() to keep an extra line out of the log.
  if (!streaming()) return;
  if (ms <= 0) {
    playing_ = false;
    return;
  }
  // Widened before multiplying, as more than 2147483 ms would overflow a 32-bit int.
  const int64_t end = nowUs() + static_cast<int64_t>(ms) * 1000;
  // A later fade can only bring the end forward: 2000 ms asked at 10 s ends at 12 s, and 5000 ms
  // asked at 11 s leaves that alone.
  if (end < fadeEndUs_) fadeEndUs_ = end;
}

bool HeadlessMusic::streaming() const {
  if (!playing_) return false;
  const int64_t now = nowUs();
  return now < endUs_ && now < fadeEndUs_;
}

bool HeadlessMusic::isStreaming() {
  const bool s = streaming();
  log_.event(std::string("bgm streaming\t") + (s ? "1" : "0"));
  return s;
}

void HeadlessMusic::release() {
  log_.event("bgm release");
  playing_ = false;
  // With no format, start() logs but stays silent until the next read.
  format_ = TuneFormat::None;
}

// ---------------------------------------------------------------------------------------

std::unique_ptr<SoundDevice> makeHeadlessSound(Clock& clock, EventLog& log) {
  // VQX_HEADLESS_NO_SOUND=1 stands for a machine without a sound device.
  const char* none = std::getenv("VQX_HEADLESS_NO_SOUND");
  // Only the exact value "1" removes the device; unset or other values keep it.
  const bool available = !(none && std::strcmp(none, "1") == 0);
  return std::make_unique<HeadlessSound>(clock, log, available);
}

std::unique_ptr<MusicDevice> makeHeadlessMusic(Clock& clock, EventLog& log) {
  return std::make_unique<HeadlessMusic>(clock, log);
}

}  // namespace vqx::plat
