// Effects are built from three kinds of layer added into a buffer: filtered noise bursts
// (rustle, whoosh, crackle, hiss), tones with a pitch glide (thumps, blips, gulps) and rings of
// inharmonic partials (metal, coins, bells, ice). Each layer has an attack and an exponential
// decay and fades out over its last milliseconds, so nothing clicks; the sum is normalised.
#include "kit/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "data/wave_file.h"
#include "kit/kit_random.h"

namespace vh::kit {
namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr double kFadeSeconds = 0.004;

struct Partial {
  double frequency;
  double amplitude;
};

// Attack, then exponential decay with time constant tau, then a short fade before length.
double Envelope(double t, double length, double attack, double tau) {
  if (t < 0 || t >= length) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double fall = std::exp(-std::max(0.0, t - attack) / tau);
  return rise * fall * std::min(1.0, (length - t) / kFadeSeconds);
}

// One section of a band-pass filter of unit gain at its centre (w radians per sample).
struct BandPass {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Step(double x, double w, double alpha) {
    const double y =
        (alpha * x - alpha * x2 + 2 * std::cos(w) * y1 - (1 - alpha) * y2) / (1 + alpha);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

class Synth {
 public:
  Synth(std::string_view seed, double seconds)
      : random_(seed), buffer_(static_cast<size_t>(seconds * kEffectRate), 0.0) {}

  // Noise through a band-pass (two sections, for a clear band) whose centre glides
  // exponentially from f0 to f1 Hz; a larger q is a narrower band.
  void Noise(double start, double length, double amp, double attack, double tau, double f0,
             double f1, double q) {
    BandPass first, second;
    ForEach(start, length, [&](size_t i, double t) {
      const double f = f0 * std::pow(f1 / f0, t / length);
      const double w = kTwoPi * std::min(f, 0.45 * kEffectRate) / kEffectRate;
      const double alpha = std::sin(w) / (2 * q);
      const double x = random_.Unit() * 2 - 1;
      const double y = second.Step(first.Step(x, w, alpha), w, alpha);
      // The band keeps a fraction of white noise's power; 4 brings it back to about 1.
      buffer_[i] += 4 * amp * y * Envelope(t, length, attack, tau);
    });
  }

  // A sine whose pitch glides from f0 to f1 Hz, with a second harmonic of the given weight.
  void Tone(double start, double length, double amp, double attack, double tau, double f0,
            double f1, double harmonic = 0) {
    double phase = 0;
    ForEach(start, length, [&](size_t i, double t) {
      phase += f0 * std::pow(f1 / f0, t / length) / kEffectRate;
      const double v = std::sin(kTwoPi * phase) + harmonic * std::sin(2 * kTwoPi * phase);
      buffer_[i] += amp * v * Envelope(t, length, attack, tau);
    });
  }

  // Struck metal or glass: partials that start together, the higher ones dying sooner.
  void Ring(double start, double amp, double tau, std::initializer_list<Partial> partials) {
    const double length = std::min(8 * tau, Seconds() - start);
    int k = 0;
    for (const Partial& p : partials) {
      const double partial_tau = tau / (1 + 0.6 * k++);
      ForEach(start, length, [&](size_t i, double t) {
        buffer_[i] += amp * p.amplitude * std::sin(kTwoPi * p.frequency * t) *
                      Envelope(t, length, 0.001, partial_tau);
      });
    }
  }

  double Unit() { return random_.Unit(); }
  double Seconds() const { return static_cast<double>(buffer_.size()) / kEffectRate; }

  // Normalised to a peak of about -3 dB full scale.
  std::vector<int16_t> Finish() const {
    double peak = 1e-9;
    for (double v : buffer_) peak = std::max(peak, std::abs(v));
    std::vector<int16_t> out(buffer_.size());
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<int16_t>(std::lround(buffer_[i] / peak * 0.7 * 32767));
    return out;
  }

 private:
  template <typename F>
  void ForEach(double start, double length, F&& f) {
    const size_t first = static_cast<size_t>(std::max(0.0, start) * kEffectRate);
    const size_t last =
        std::min(buffer_.size(), static_cast<size_t>((start + length) * kEffectRate));
    for (size_t i = first; i < last; ++i) f(i, static_cast<double>(i - first) / kEffectRate);
  }

  KitRandom random_;
  std::vector<double> buffer_;
};

// One footfall: a muffled thump and the ground's own noise.
void Footfall(Synth& s, double at, double ground_hz, double q, double thump_hz, double level) {
  s.Noise(at, 0.12, level, 0.003, 0.03, ground_hz, ground_hz * 0.8, q);
  s.Tone(at, 0.1, 0.6 * level, 0.002, 0.03, thump_hz, thump_hz * 0.6);
}

void Footsteps(Synth& s, std::string_view name) {
  if (name == "1100") {  // on grass: a soft rustle
    Footfall(s, 0, 2600, 0.8, 100, 0.8);
    s.Noise(0.02, 0.1, 0.3, 0.01, 0.03, 4200, 3500, 1.2);
  } else if (name == "1101") {  // on stone: a hard click with a short ring
    Footfall(s, 0, 3400, 1.2, 150, 0.9);
    s.Ring(0, 0.15, 0.015, {{1800, 1}, {2900, 0.5}});
  } else if (name == "1102") {  // on earth: dull and low
    Footfall(s, 0, 700, 0.7, 80, 1.0);
  } else if (name == "1103") {  // on wooden boards: a hollow knock
    s.Tone(0, 0.15, 0.7, 0.001, 0.04, 120, 90);
    s.Ring(0, 0.4, 0.05, {{320, 1}, {740, 0.4}});
    s.Noise(0, 0.05, 0.4, 0.001, 0.01, 2500, 2500, 1);
  } else if (name == "1104") {  // running: two quick footfalls
    Footfall(s, 0, 800, 0.7, 90, 1.0);
    Footfall(s, 0.12, 900, 0.7, 85, 0.8);
  } else {  // 1105, wading: a splash and a few bubbles
    s.Noise(0, 0.3, 1.0, 0.01, 0.09, 600, 2600, 2.0);
    for (int k = 0; k < 4; ++k) {
      const double at = 0.05 + 0.2 * s.Unit();
      s.Tone(at, 0.04, 0.25, 0.003, 0.015, 500 + 300 * s.Unit(), 1300);
    }
  }
}

void Strikes(Synth& s, std::string_view name) {
  if (name == "1200") {  // a swing through the air
    s.Noise(0, 0.28, 1.0, 0.12, 0.06, 350, 1800, 1.5);
  } else {  // 1201, a blow landing: thud, crack and a little ring of metal
    s.Tone(0, 0.25, 0.9, 0.001, 0.06, 95, 45);
    s.Noise(0, 0.08, 0.8, 0.0005, 0.015, 2500, 2000, 0.6);
    s.Ring(0, 0.2, 0.08, {{1200, 1}, {2750, 0.6}, {4100, 0.4}});
  }
}

void Spells(Synth& s, std::string_view name) {
  if (name == "1300") {  // casting: a rising shimmer of four voices and sparkle
    for (int k = 0; k < 4; ++k) {
      const double ratio[] = {1, 1.25, 1.5, 2};
      s.Tone(0.05 * k, 0.6 - 0.05 * k, 0.35, 0.06, 0.25, 520 * ratio[k], 1040 * ratio[k]);
    }
    s.Noise(0, 0.6, 0.25, 0.1, 0.2, 6000, 6000, 2);
  } else if (name == "1301") {  // fire: a rising roar with crackles
    s.Noise(0, 0.55, 0.9, 0.08, 0.25, 300, 900, 0.7);
    for (int k = 0; k < 12; ++k) s.Noise(0.5 * s.Unit(), 0.012, 0.6, 0.0005, 0.004, 3000, 3000, 1);
  } else if (name == "1302") {  // frost: glassy pings over a cold hiss
    for (int k = 0; k < 7; ++k) {
      const double f = 2200 + 2000 * s.Unit();
      s.Tone(0.35 * s.Unit(), 0.15, 0.4, 0.001, 0.05, f, f);
    }
    s.Noise(0, 0.5, 0.25, 0.02, 0.15, 7000, 7000, 3);
    s.Tone(0, 0.4, 0.2, 0.01, 0.15, 1800, 1200);
  } else {  // 1303, lightning: a crack, after-cracks and a rumble
    s.Noise(0, 0.05, 1.0, 0.0005, 0.012, 4000, 3000, 0.5);
    for (double at : {0.06, 0.11, 0.19}) s.Noise(at, 0.04, 0.5, 0.0005, 0.01, 3500, 2500, 0.5);
    s.Noise(0.02, 0.58, 0.8, 0.01, 0.2, 220, 120, 0.8);
  }
}

void ItemSounds(Synth& s, std::string_view name) {
  if (name == "1400") {  // picking up: two quick rising blips
    s.Tone(0, 0.06, 0.6, 0.002, 0.03, 660, 660, 0.3);
    s.Tone(0.06, 0.08, 0.6, 0.002, 0.04, 990, 990, 0.3);
  } else if (name == "1401") {  // dropping: a thud and a small bounce
    s.Tone(0, 0.16, 0.8, 0.001, 0.04, 130, 60);
    s.Noise(0, 0.1, 0.4, 0.001, 0.03, 1200, 1000, 1);
    s.Tone(0.09, 0.08, 0.3, 0.001, 0.02, 120, 70);
  } else if (name == "1402") {  // coins: a few clinks
    for (double at : {0.0, 0.05, 0.11, 0.17, 0.24}) {
      const double j = 0.9 + 0.2 * s.Unit();
      s.Ring(at + 0.01 * s.Unit(), 0.5, 0.05, {{3200 * j, 1}, {4550 * j, 0.7}, {6100 * j, 0.5}});
    }
  } else if (name == "1403") {  // drinking: three gulps
    for (double at : {0.0, 0.13, 0.26}) {
      s.Tone(at, 0.09, 0.7, 0.005, 0.04, 220, 420);
      s.Noise(at, 0.05, 0.2, 0.002, 0.02, 900, 900, 2);
    }
  } else if (name == "1404") {  // putting on armour or a weapon: a clank
    s.Tone(0, 0.12, 0.6, 0.001, 0.03, 150, 100);
    s.Ring(0, 0.5, 0.12, {{820, 1}, {1930, 0.6}, {3150, 0.4}});
    s.Noise(0, 0.05, 0.4, 0.001, 0.01, 3000, 3000, 1);
  } else if (name == "1405") {  // taking off: cloth and leather rustling
    s.Noise(0, 0.25, 0.8, 0.05, 0.08, 2800, 3600, 1.0);
    s.Noise(0.1, 0.15, 0.5, 0.03, 0.05, 2000, 2500, 1.0);
  } else if (name == "1406") {  // repairing: a hammer on an anvil, twice
    s.Noise(0, 0.02, 0.7, 0.0005, 0.005, 5000, 5000, 1);
    s.Ring(0, 0.8, 0.25, {{1250, 1}, {3100, 0.7}, {5200, 0.4}});
    s.Ring(0.28, 0.4, 0.15, {{1250, 1}, {3100, 0.7}, {5200, 0.4}});
  } else {  // 1407, a magic item revealed: a rising bell arpeggio
    int k = 0;
    for (double f : {1047.0, 1319.0, 1568.0})
      s.Ring(0.08 * k++, 0.5, 0.2, {{f, 1}, {2.76 * f, 0.4}, {5.4 * f, 0.2}});
  }
}

struct EffectRecipe {
  std::string_view name;
  double seconds;
  void (*build)(Synth&, std::string_view);
};

constexpr EffectRecipe kRecipes[] = {
    {"1100", 0.16, Footsteps},  {"1101", 0.14, Footsteps},  {"1102", 0.16, Footsteps},
    {"1103", 0.18, Footsteps},  {"1104", 0.26, Footsteps},  {"1105", 0.32, Footsteps},
    {"1200", 0.30, Strikes},    {"1201", 0.32, Strikes},    {"1300", 0.62, Spells},
    {"1301", 0.58, Spells},     {"1302", 0.52, Spells},     {"1303", 0.62, Spells},
    {"1400", 0.15, ItemSounds}, {"1401", 0.20, ItemSounds}, {"1402", 0.36, ItemSounds},
    {"1403", 0.40, ItemSounds}, {"1404", 0.36, ItemSounds}, {"1405", 0.26, ItemSounds},
    {"1406", 0.62, ItemSounds}, {"1407", 0.56, ItemSounds},
};

// A loop of plucked melody notes over a bass line; notes are semitones from A4 (99 = rest)
// and the ringing of the last notes wraps round to the loop's start.
std::vector<uint8_t> MakeMusic(std::initializer_list<int> melody, std::initializer_list<int> bass,
                               double beat_seconds) {
  const size_t beat = static_cast<size_t>(beat_seconds * kMusicRate);
  const size_t total = melody.size() * beat;
  std::vector<double> mix(total, 0.0);
  auto note = [&](size_t start, size_t length, double hz, double amp, double tau,
                  std::initializer_list<Partial> timbre) {
    for (size_t i = 0; i < length; ++i) {
      const double t = static_cast<double>(i) / kMusicRate;
      double v = 0;
      for (const Partial& p : timbre) v += p.amplitude * std::sin(kTwoPi * hz * p.frequency * t);
      const double env = Envelope(t, static_cast<double>(length) / kMusicRate, 0.008, tau);
      mix[(start + i) % total] += amp * v * env;
    }
  };
  size_t b = 0;
  for (int m : melody) {
    if (m != 99)
      note(b * beat, beat * 2, 440 * std::pow(2, m / 12.0), 0.3, 0.5 * beat_seconds,
           {{1, 1}, {2, 0.35}, {3, 0.12}});
    ++b;
  }
  const size_t bass_beats = bass.size();
  size_t k = 0;
  for (size_t start = 0; start < total; start += beat, ++k) {
    const int n = *(bass.begin() + k % bass_beats);
    note(start, beat, 110 * std::pow(2, n / 12.0), 0.25, 2 * beat_seconds, {{1, 1}, {2, 0.2}});
  }
  std::vector<int16_t> samples(total);
  for (size_t i = 0; i < total; ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 30000));
  return WriteWave16(samples, kMusicRate, 1);
}

}  // namespace

std::vector<int16_t> SynthesiseEffect(std::string_view name) {
  for (const EffectRecipe& r : kRecipes) {
    if (r.name != name) continue;
    Synth s(std::string("effect") + std::string(name), r.seconds);
    r.build(s, name);
    return s.Finish();
  }
  return {};
}

std::vector<uint8_t> EffectWave(std::string_view name) {
  const std::vector<int16_t> samples = SynthesiseEffect(name);
  if (samples.empty()) return {};
  return WriteWave16(samples, kEffectRate, 1);
}

std::vector<uint8_t> MusicWave(int number) {
  switch (number) {
    case 1:  // the town: calm, in a major key
      return MakeMusic(
          {0, 4, 7, 12, 7, 4, 2, 5, 9, 5, 2, 99, 0, 4, 7, 4, 0, 99, -5, -1, 2, -1, 0, 99},
          {0, 0, 5, 5, 7, 7, 0, 0}, 0.3);
    case 2:  // the fields: slower, in a minor key
      return MakeMusic({3, 99, 3, 5, 7, 5, 3, 2, 0, 99, 0, 2, 3, 2, 0, -2, -4, 99, -2, 0},
                       {-9, -9, -4, -4, -2, -2, -9, -9}, 0.35);
    case 3:  // lively
      return MakeMusic({12, 11, 9, 7, 9, 11, 12, 99, 7, 9, 11, 12, 14, 12, 11, 9}, {0, 7, 5, 7},
                       0.25);
    default:
      return {};
  }
}

}  // namespace vh::kit
