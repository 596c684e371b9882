// The 20 built-in sound effects (program assets "sound\NNNN.wav", 22050 Hz mono) and the
// music "wav\1.wav" .. "wav\3.wav" (44100 Hz stereo, loopable melodies), all 16-bit PCM made
// from tone sweeps, noise and simple envelopes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/generators.h"
#include "kit/kit_random.h"

namespace vh::kit {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A RIFF WAVE file of 16-bit PCM samples (interleaved when stereo).
std::vector<uint8_t> Wave(const std::vector<int16_t>& samples, int rate, int channels) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  Put32(out, 36 + data_bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint32_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate * channels * 2));
  Put16(out, static_cast<uint32_t>(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, data_bytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

int16_t Sample(double v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 30000));
}

// An effect: a sweep from f0 to f1 Hz over seconds, with a mix of noise, a wave shape
// (0 sine, 1 square, 2 saw) and an attack-decay envelope.
struct Effect {
  const char* name;
  double seconds, f0, f1, noise;
  int shape;
  double decay;
};

constexpr Effect kEffects[] = {
    {"1100", 0.15, 900, 400, 0.0, 1, 8},  {"1101", 0.25, 300, 120, 0.6, 0, 6},
    {"1102", 0.30, 200, 80, 0.9, 2, 5},   {"1103", 0.12, 1500, 1500, 0.0, 0, 12},
    {"1104", 0.40, 500, 1200, 0.1, 0, 3}, {"1105", 0.35, 1200, 300, 0.2, 2, 4},
    {"1200", 0.50, 440, 880, 0.0, 0, 2},  {"1201", 0.50, 880, 440, 0.0, 0, 2},
    {"1300", 0.60, 150, 60, 0.8, 0, 3},   {"1301", 0.45, 700, 2000, 0.3, 0, 4},
    {"1302", 0.55, 2000, 600, 0.4, 2, 3}, {"1303", 0.70, 100, 400, 0.5, 1, 2},
    {"1400", 0.20, 660, 660, 0.0, 1, 6},  {"1401", 0.20, 990, 990, 0.0, 1, 6},
    {"1402", 0.30, 523, 1046, 0.0, 0, 4}, {"1403", 0.30, 1046, 523, 0.0, 0, 4},
    {"1404", 0.25, 60, 60, 1.0, 0, 8},    {"1405", 0.40, 300, 3000, 0.2, 0, 3},
    {"1406", 0.35, 3000, 300, 0.2, 0, 3}, {"1407", 0.80, 220, 220, 0.0, 2, 1.5},
};

std::vector<uint8_t> MakeEffect(const Effect& e) {
  constexpr int kRate = 22050;
  KitRandom rnd(e.name);
  const int n = static_cast<int>(e.seconds * kRate);
  std::vector<int16_t> samples(static_cast<size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double f = e.f0 + (e.f1 - e.f0) * t;
    phase += f / kRate;
    const double frac = phase - std::floor(phase);
    double tone = e.shape == 0   ? std::sin(2 * M_PI * phase)
                  : e.shape == 1 ? (frac < 0.5 ? 0.6 : -0.6)
                                 : 2 * frac - 1;
    const double v = (1 - e.noise) * tone + e.noise * (rnd.Unit() * 2 - 1);
    const double env = std::min(1.0, i / (0.005 * kRate)) * std::exp(-e.decay * t);
    samples[static_cast<size_t>(i)] = Sample(0.8 * v * env);
  }
  return Wave(samples, kRate, 1);
}

// A loopable tune: a melody over a bass line, notes as semitones from A4 (99 = rest).
std::vector<uint8_t> MakeMusic(const std::vector<int>& melody, const std::vector<int>& bass,
                               double beat_seconds) {
  constexpr int kRate = 44100;
  const int beat = static_cast<int>(beat_seconds * kRate);
  const size_t beats = melody.size();
  std::vector<int16_t> samples(beats * static_cast<size_t>(beat) * 2);
  for (size_t b = 0; b < beats; ++b)
    for (int i = 0; i < beat; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = std::min(1.0, i / 200.0) * std::exp(-3.0 * i / beat);
      double v = 0;
      if (melody[b] != 99)
        v += 0.35 * env * std::sin(2 * M_PI * 440 * std::pow(2, melody[b] / 12.0) * t);
      const int bn = bass[b % bass.size()];
      v += 0.25 * std::sin(2 * M_PI * 110 * std::pow(2, bn / 12.0) * t) * (1 - 0.5 * i / beat);
      const size_t at = (b * static_cast<size_t>(beat) + static_cast<size_t>(i)) * 2;
      // A little stereo: the melody leans left, the bass right.
      samples[at] = Sample(v * 0.9);
      samples[at + 1] = Sample(v * 0.8);
    }
  return Wave(samples, kRate, 2);
}

}  // namespace

void WriteSounds(KitContext& kit) {
  for (const Effect& e : kEffects)
    kit.out.PutAsset(std::string("sound\\") + e.name + ".wav", MakeEffect(e));
  kit.out.PutData("wav\\1.wav", MakeMusic({0, 4, 7, 12, 7, 4,  2,  5,  9, 5,  2, 99,
                                           0, 4, 7, 4,  0, 99, -5, -1, 2, -1, 0, 99},
                                          {0, 0, 5, 5, 7, 7, 0, 0}, 0.3));
  kit.out.PutData("wav\\2.wav",
                  MakeMusic({3, 99, 3, 5, 7, 5, 3, 2, 0, 99, 0, 2, 3, 2, 0, -2, -4, 99, -2, 0},
                            {-9, -9, -4, -4, -2, -2, -9, -9}, 0.35));
  kit.out.PutData(
      "wav\\3.wav",
      MakeMusic({12, 11, 9, 7, 9, 11, 12, 99, 7, 9, 11, 12, 14, 12, 11, 9}, {0, 7, 5, 7}, 0.25));
}

}  // namespace vh::kit
