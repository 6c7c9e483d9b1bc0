// plimsett-sounds [--content-dir DIR] [--wav OUT_DIR] [--sheet FILE.png]: renders every sound
// file of content/sounds/ and prints its length, peak and loudness. --wav writes each as a
// 16-bit WAV to listen to; --sheet draws one row per sound (waveform left, spectrogram right,
// 0 to 8 kHz bottom to top) to look at them side by side.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/data/Asset.h"
#include "engine/render/Image.h"
#include "engine/render/PngFile.h"

namespace fs = std::filesystem;

namespace {

// Integers are written in the host's byte order, which matches the format on little-endian
// machines. A file that can't be opened leaves the stream failed, so the result is false.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The size field leaves out itself and the tag before it: 44 header bytes less 8 is 36.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // Clamping comes first so that 1.2 becomes 32767 instead of wrapping to a negative value. The
  // step through int16_t keeps the sign bits: -1.0 becomes -32767, stored as 0x8001.
  for (float s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  return static_cast<bool>(out);
}

// A white image with one 96-pixel band per clip. Waveforms start at x = 140 and spectrograms at x
// = 500.
struct Sheet {
  static constexpr int ROW = 96, WAVE = 360, SPECTRUM = 360, LABEL = 140;
  engine::Image image;
  explicit Sheet(int rows) {
    image.width = LABEL + WAVE + SPECTRUM;
    image.height = ROW * rows;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  }
  // Pixels outside the image are dropped, so the drawing loops need no clipping of their own.
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  }
  // The seconds argument is the time the full width stands for, not the clip's own length. Past
  // the end of a shorter clip the waveform is a flat line and the spectrogram turns white.
  void Row(int row, const std::vector<float>& s, int rate, float seconds) {
    const int top = row * ROW;
    for (int x = 0; x < image.width; ++x) Set(x, top, 200, 200, 200);
    // Waveform: min and max of each column, time on a shared scale.
    for (int x = 0; x < WAVE; ++x) {
      // Each column ends where the next begins, so no sample is skipped. Two seconds at 44100 Hz
      // give 245 samples a column, and a short click still shows at its full height.
      const size_t a = static_cast<size_t>(x * seconds * rate / WAVE), b = static_cast<size_t>((x + 1) * seconds * rate / WAVE);
      float lo = 0, hi = 0;
      for (size_t i = a; i < b && i < s.size(); ++i) lo = std::min(lo, s[i]), hi = std::max(hi, s[i]);
      const int mid = top + ROW / 2;
      for (int y = static_cast<int>(mid - hi * (ROW / 2 - 4)); y <= static_cast<int>(mid - lo * (ROW / 2 - 4)); ++y)
        Set(LABEL + x, y, 40, 90, 200);
    }
    // Spectrogram: 1024-sample windows, magnitude in dB, 0 to 8 kHz.
    constexpr int N = 1024;
    for (int x = 0; x < SPECTRUM; ++x) {
      const long centre = static_cast<long>(x * seconds * rate / SPECTRUM);
      std::vector<std::complex<double>> bins(ROW - 2);
      for (int k = 0; k < ROW - 2; ++k) {
        // The 94 lines are about 85 Hz apart, each measured at its middle; the lowest is at about
        // 43 Hz.
        const double hz = 8000.0 * (k + 0.5) / (ROW - 2);
        std::complex<double> acc = 0;
        // Taking every second sample halves the work but also halves the usable range: frequencies
        // above a quarter of the sample rate fold back, so showing 8 kHz needs a rate of at least
        // 32 kHz.
        for (int n = 0; n < N; n += 2) {
          const long i = centre - N / 2 + n;
          if (i < 0 || i >= static_cast<long>(s.size())) continue;
          // Hann window: it fades both ends of the slice to zero, so the cut edges don't smear
          // energy over other frequencies.
          const double w = 0.5 - 0.5 * std::cos(6.283185307 * n / N);
          acc += s[static_cast<size_t>(i)] * w * std::polar(1.0, -6.283185307 * hz * n / rate);
        }
        bins[static_cast<size_t>(k)] = acc;
      }
      for (int k = 0; k < ROW - 2; ++k) {
        // The window's weights over the 512 samples used add up to 256, which is N / 4. A
        // full-scale sine splits between positive and negative frequency and so reads about -6 dB.
        // The small constant keeps the logarithm finite in silence.
        const double db = 20.0 * std::log10(std::abs(bins[static_cast<size_t>(k)]) / (N / 4.0) + 1e-6);
        const double v = std::clamp((db + 60.0) / 60.0, 0.0, 1.0);
        // -60 dB and below is white; 0 dB is dark blue (0, 0, 135).
        const uint8_t c = static_cast<uint8_t>(255 - v * 255);
        Set(LABEL + WAVE + x, top + ROW - 1 - k, c, c, static_cast<uint8_t>(255 - v * 120));
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string contentDir, wavDir, sheetPath;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--content-dir" && i + 1 < argc) contentDir = argv[++i];
    else if (a == "--wav" && i + 1 < argc) wavDir = argv[++i];
    else if (a == "--sheet" && i + 1 < argc) sheetPath = argv[++i];
    else {
      std::fprintf(stderr, "usage: plimsett-sounds [--content-dir DIR] [--wav OUT_DIR] [--sheet FILE.png]\n");
      return 2;
    }
  }
  engine::EngineConfig config;
  config.contentDir = contentDir;
  engine::Engine engine(config);
  // Read back from the engine, because the option is empty when it wasn't given.
  const fs::path root = engine.config().contentDir;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a folder that can't be opened gives an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(root / "sounds", ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the printed lines and the sheet's rows in the
  // same, repeatable order.
  std::sort(files.begin(), files.end());
  if (!wavDir.empty()) fs::create_directories(wavDir, ec);

  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  int faults = 0;
  for (const auto& p : files) {
    std::vector<engine::DataError> errors;
    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(
        engine::AssetDatabase::LoadJsonFile(p.string(), fs::relative(p, root).generic_string(), errors));
    // A faulty file is reported and skipped, so the others are still rendered, but the exit code
    // becomes 1.
    if (!clip) {
      std::fprintf(stderr, "%s\n", engine::JoinErrors(errors).c_str());
      ++faults;
      continue;
    }
    double energy = 0;
    float peak = 0;
    for (float s : clip->samples()) energy += s * s, peak = std::max(peak, std::abs(s));
    // An empty clip divides by 1, not 0, and then prints as -180 dBFS because of the 1e-9 below.
    const double rms = std::sqrt(energy / std::max<size_t>(1, clip->samples().size()));
    std::printf("%-20s %5.2f s  peak %.2f  rms %5.1f dBFS\n", clip->name().c_str(), clip->length(), peak,
                20.0 * std::log10(rms + 1e-9));
    if (!wavDir.empty()) WriteWav(wavDir + "/" + clip->name() + ".wav", clip->samples(), engine::AudioClip::SAMPLE_RATE);
    clips.push_back(clip);
  }
  if (!sheetPath.empty() && !clips.empty()) {
    // All rows share the longest clip's time scale, so lengths can be compared by eye.
    float longest = 0;
    for (const auto& c : clips) longest = std::max(longest, c->length());
    Sheet sheet(static_cast<int>(clips.size()));
    for (size_t i = 0; i < clips.size(); ++i)
      sheet.Row(static_cast<int>(i), clips[i]->samples(), engine::AudioClip::SAMPLE_RATE, longest);
    std::string error;
    if (!engine::WritePng(sheet.image, sheetPath, error)) {
      std::fprintf(stderr, "plimsett-sounds: %s\n", error.c_str());
      return 1;
    }
    std::printf("sheet: %s (rows in the order above; waveforms over %.2f s)\n", sheetPath.c_str(), longest);
  }
  return faults == 0 ? 0 : 1;
}
