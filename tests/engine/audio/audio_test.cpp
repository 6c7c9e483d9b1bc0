/*
 * Checks sound from single samples up to the running engine. The synth tests render layers into
 * float samples and measure them; the mixer tests feed clips of one constant value, so that each
 * mixed sample can be worked out by hand. The clip test goes through the asset loader, from JSON
 * on disk to samples or to a list of errors. The last group runs inside the engine fixture and can
 * swap in a device that counts calls, so that muting and pausing show at the device.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Application.h"
#include "engine/data/Asset.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

SoundLayer Tone(float hz, float duration, float decay = 0.0f) {
  SoundLayer l;
  l.frequency = hz;
  l.duration = duration;
  l.decay = decay;
  return l;
}

TEST(SoundSynthTest, ALayerRendersItsLengthNormalisedAndEndsInSilence) {
  SynthOptions o;
  o.peak = 0.5f;
  SoundLayer late = Tone(880, 0.1f);
  late.start = 0.15f;
  const auto s = RenderSound({Tone(440, 0.2f, 0.05f), late}, o);
  // The later layer sets the length: it starts at 0.15 s and lasts 0.1 s, so 0.25 s at 44100 Hz is
  // 11025 samples, give or take one for rounding.
  ASSERT_NEAR(static_cast<double>(s.size()), 0.25 * 44100, 1.0);
  EXPECT_NEAR(Peak(s), 0.5f, 1e-4f);
  EXPECT_LT(std::abs(s.back()), 1e-3f) << "no click at the end";
  EXPECT_LT(std::abs(s.front()), 0.05f) << "the attack starts from silence";
  // The 440 Hz tone crosses zero about 880 times a second.
  int crossings = 0;
  // 4410 samples are the first 0.1 s, before the 880 Hz layer joins at 0.15 s, so only the 440 Hz
  // tone is counted: 880 * 0.1 = 88.
  for (size_t i = 1; i < 4410; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  EXPECT_NEAR(crossings, 88, 3);
}

TEST(SoundSynthTest, NoiseFollowsItsSeedAndALowPassTakesTheHissAway) {
  SoundLayer noise;
  noise.wave = SoundWave::Noise;
  noise.duration = 0.1f;
  SynthOptions a, b;
  b.seed = 2;
  EXPECT_EQ(RenderSound({noise}, a), RenderSound({noise}, a));
  EXPECT_NE(RenderSound({noise}, a), RenderSound({noise}, b));
  // Mean step between neighbouring samples. Hiss jumps far from one sample to the next, so a
  // low-pass filter lowers this figure even though both sounds are normalised to the same peak.
  auto roughness = [](const std::vector<float>& s) {
    double d = 0;
    for (size_t i = 1; i < s.size(); ++i) d += std::abs(s[i] - s[i - 1]);
    return d / s.size();
  };
  SoundLayer dull = noise;
  dull.lowpass = 300.0f;
  EXPECT_LT(roughness(RenderSound({dull}, a)), 0.2 * roughness(RenderSound({noise}, a)));
}

TEST(SoundSynthTest, FaultyLayersAreNamed) {
  struct Case {
    SoundLayer layer;
    const char* fragment;
  };
  SoundLayer silent = Tone(10, 0.1f), endless = Tone(440, 9.0f), loud = Tone(440, 0.1f), filter = Tone(440, 0.1f);
  loud.volume = 2.0f;
  filter.lowpass = 5.0f;
  for (const auto& c : {Case{silent, "not audible"}, Case{endless, "duration"}, Case{loud, "volume"},
                        Case{filter, "filter"}}) {
    const std::string fault = CheckSoundLayer(c.layer);
    EXPECT_NE(fault.find(c.fragment), std::string::npos) << fault;
  }
  EXPECT_EQ(CheckSoundLayer(Tone(440, 0.1f)), "");
}

std::shared_ptr<AudioClip> Constant(float value, size_t samples, const char* name = "tone") {
  return AudioClip::FromSamples(name, std::vector<float>(samples, value));
}

TEST(AudioMixerTest, VoicesAddUpAtTheirVolumesAndPitchShortensThem) {
  AudioMixer mixer(44100);
  mixer.SetMasterVolume(1.0f);
  // With the constant 0.2 the first frame is 0.2 * 0.5 + 0.2 * 1.0 = 0.3. Pitch 2 reads two
  // samples a frame, so 1000 samples last 500 frames.
  mixer.Play(Constant(0.2f, 1000), 0.5f, 1.0f);
  mixer.Play(Constant(0.2f, 1000), 1.0f, 2.0f);
  std::vector<float> out(2 * 600);
  mixer.Mix(out.data(), 600, 2);
  EXPECT_NEAR(out[0], 0.3f, 1e-5f);
  EXPECT_EQ(out[0], out[1]) << "the same signal on both channels";
  // Output is interleaved, so frame 550 starts at index 2 * 550; only the half-volume voice is
  // left there, 0.2 * 0.5 = 0.1.
  EXPECT_NEAR(out[2 * 550], 0.1f, 1e-5f) << "the faster voice ended after 500 frames";
  EXPECT_EQ(mixer.voiceCount(), 1);
  // The slower voice has 400 frames left and ends inside this block. The reused buffer must read
  // zero at frame 599, so Mix has to overwrite what the first call left there.
  mixer.Mix(out.data(), 600, 2);
  EXPECT_EQ(mixer.voiceCount(), 0);
  EXPECT_EQ(out[2 * 599], 0.0f);
}

TEST(AudioMixerTest, ManyLoudVoicesStayBelowFullScaleAndTheOldestGivesWay) {
  AudioMixer mixer(44100);
  mixer.SetMasterVolume(1.0f);
  for (int i = 0; i < AudioMixer::MAX_VOICES + 5; ++i) mixer.Play(Constant(0.9f, 44100), 1.0f, 1.0f);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::MAX_VOICES);
  std::vector<float> out(256);
  mixer.Mix(out.data(), 256, 1);
  // Added up plainly, the voices would reach 0.9 * MAX_VOICES. The two bounds together demand a
  // mix that is held within 1 and still loud; dividing by the number of voices would give only 0.9
  // and miss the lower bound.
  EXPECT_LE(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.95f);
}

TEST(AudioClipTest, ASoundFileRendersAndABadOneIsRefusedWithItsFaults) {
  testing_support::TempDir dir;
  const std::string good = dir.path() + "/ding.json", bad = dir.path() + "/bad.json";
  std::ofstream(good) << R"({"type": "AudioClip", "peak": 0.7,
    "layers": [{"wave": "Triangle", "frequency": 1200, "duration": 0.3, "decay": 0.1}]})";
  std::ofstream(bad) << R"({"type": "AudioClip", "layers": [{"wave": "Sine", "frequency": 5, "duration": 0.1},
    {"wave": "Hum", "duration": 0.1}]})";
  std::vector<DataError> errors;
  auto asset = AssetDatabase::LoadJsonFile(good, "sounds/ding.json", errors);
  auto* clip = dynamic_cast<AudioClip*>(asset.get());
  ASSERT_NE(clip, nullptr) << JoinErrors(errors);
  EXPECT_EQ(clip->name(), "ding");
  EXPECT_NEAR(clip->length(), 0.3f, 1e-3f);
  EXPECT_NEAR(Peak(clip->samples()), 0.7f, 1e-4f);
  // One load must report both faults, the 5 Hz layer and the unknown wave, rather than stop at the
  // first.
  EXPECT_EQ(AssetDatabase::LoadJsonFile(bad, "sounds/bad.json", errors), nullptr);
  const std::string all = JoinErrors(errors);
  EXPECT_NE(all.find("layers[0]"), std::string::npos) << all;
  EXPECT_NE(all.find("Hum"), std::string::npos) << all;
}

// A device that remembers what it was told.
struct RecordingDevice final : AudioDevice {
  int plays = 0, stops = 0;
  bool paused = false;
  const char* name() const override { return "recording"; }
  void Play(std::shared_ptr<const AudioClip>, float, float) override { ++plays; }
  void StopAll() override { ++stops; }
  void SetPaused(bool p) override { paused = p; }
  void SetMasterVolume(float) override {}
};

class AudioSystemTest : public testing_support::EngineTest {
 protected:
  AudioSystem& audio() { return *AudioSystem::Get(); }
  RecordingDevice* Install() {
    auto d = std::make_unique<RecordingDevice>();
    RecordingDevice* raw = d.get();
    // The system takes ownership, so the raw pointer is good only while this device stays
    // installed.
    audio().SetDevice(std::move(d));
    return raw;
  }
};

TEST_F(AudioSystemTest, HeadlessPlaysOnTheNullDeviceAndStillRecordsWhatItPlayed) {
  EXPECT_STREQ(audio().device().name(), "null");
  Tick(3);
  EXPECT_TRUE(audio().Play(Constant(0.1f, 100, "ding"), 0.5f, 1.2f));
  ASSERT_EQ(audio().history().size(), 1u);
  EXPECT_EQ(audio().history()[0].clip, "ding");
  EXPECT_EQ(audio().history()[0].frame, 3u);
  EXPECT_FLOAT_EQ(audio().history()[0].pitch, 1.2f);
  EXPECT_EQ(audio().PlayedCount("ding"), 1);
  EXPECT_FALSE(audio().Play(nullptr));
  EXPECT_FALSE(audio().Play(AudioClip::FromSamples("empty", {})));
  const auto state = engine().DumpState();
  EXPECT_EQ(state["audio"]["played"]["ding"], 1);
  EXPECT_EQ(state["audio"]["device"], "null");
}

TEST_F(AudioSystemTest, MutingStopsEverySoundAndPlaysNoNewOnes) {
  RecordingDevice* device = Install();
  audio().Play(Constant(0.1f, 100));
  audio().SetMuted(true);
  EXPECT_EQ(device->stops, 1);
  EXPECT_FALSE(audio().Play(Constant(0.1f, 100)));
  EXPECT_EQ(device->plays, 1);
  EXPECT_EQ(audio().totalPlayed(), 1) << "a muted sound is not recorded as played";
  audio().SetMuted(false);
  EXPECT_TRUE(audio().Play(Constant(0.1f, 100)));
}

TEST_F(AudioSystemTest, SoundPausesWhileTheProgramIsInTheBackgroundAndTimeStandsStill) {
  RecordingDevice* device = Install();
  Tick(10);
  const double before = Time::time(), realBefore = Time::unscaledTime();
  Application::OnWindowEvent(WindowEvent::FocusLost);
  Tick(30);
  EXPECT_TRUE(device->paused);
  EXPECT_TRUE(audio().paused());
  EXPECT_EQ(Time::time(), before) << "no game time passes in the background";
  EXPECT_EQ(Time::unscaledTime(), realBefore);
  // Two reasons to pause now overlap. Focus comes back first, but the window is still minimised,
  // so the pause must hold until Restored clears the second one.
  Application::OnWindowEvent(WindowEvent::Minimised);
  Application::OnWindowEvent(WindowEvent::FocusGained);
  Tick(5);
  EXPECT_TRUE(device->paused) << "still minimised";
  Application::OnWindowEvent(WindowEvent::Restored);
  Tick(6);
  EXPECT_FALSE(device->paused);
  // Only the six frames after Restored count, at 1/60 s each: 0.1 s more than before, with no jump
  // to catch up the time away.
  EXPECT_NEAR(Time::time(), before + 6.0 / 60.0, 1e-6);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the game's own time scale is kept";
}

}  // namespace
