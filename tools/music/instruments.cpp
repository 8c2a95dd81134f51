#include "tools/music/instruments.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace music {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Peak of every sample: the game plays the music quietly, so the samples use
// nearly the whole 8-bit range and headroom is left to the player's mixer.
constexpr double kPeak = 126.0;

// Fixed-seed xorshift: the same bytes on every build.
class Noise {
 public:
  explicit Noise(u32 seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
  }

 private:
  u32 state_;
};

// One-pole high-pass, used to take the body out of noise.
class HighPass {
 public:
  HighPass(double cutoffHz, double rate) : a_(std::exp(-kTwoPi * cutoffHz / rate)) {}
  double operator()(double x) {
    low_ = x + a_ * (low_ - x);
    return x - low_;
  }

 private:
  double a_;
  double low_ = 0.0;
};

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Gentle low-pass response over harmonic number h with corner fc.
double Rolloff(double h, double fc) { return 1.0 / std::sqrt(1.0 + std::pow(h / fc, 4.0)); }

// Scales to the 8-bit range and prepends the two silent bytes trackers expect at
// a sample's start; loop offsets given in wave samples move with them.
Sample Finish(const char* name, const std::vector<double>& wave, u8 volume, size_t loopStart,
              size_t loopLength) {
  double peak = 1e-9;
  for (double v : wave) peak = std::max(peak, std::fabs(v));
  Sample s;
  s.name = name;
  s.volume = volume;
  s.data.assign(2, 0);
  for (double v : wave) {
    const double scaled = std::round(v / peak * kPeak);
    s.data.push_back(i8(std::clamp(scaled, -127.0, 127.0)));
  }
  if (s.data.size() % 2) s.data.push_back(0);
  if (loopLength) {
    s.loopStart = u32(loopStart + 2);
    s.loopLength = u32(loopLength);
  }
  return s;
}

// Short linear fade at a one-shot's end so it never stops with a click.
void FadeTail(std::vector<double>& wave, size_t length) {
  length = std::min(length, wave.size());
  for (size_t i = 0; i < length; ++i) wave[wave.size() - 1 - i] *= double(i) / double(length);
}

// Saw and square blend, fat in the low harmonics; the filter closes over the
// attack and the last cycle is the sustain loop.
Sample MakeBass() {
  constexpr int kAttackCycles = 28;
  std::vector<double> wave;
  for (int n = 0; n < (kAttackCycles + 1) * kBassCycle; ++n) {
    const double p = std::min(1.0, double(n) / double(kAttackCycles * kBassCycle));
    const double fc = 16.0 * std::pow(5.0 / 16.0, p);
    const double amp = 0.78 + 0.22 * (1.0 - p) * (1.0 - p);
    double v = 0.0;
    for (int h = 1; h <= 40; ++h) {
      const double weight = (h == 1 ? 1.4 : 1.0) * (h % 2 ? 1.35 : 1.0) / h;
      v += weight * Rolloff(h, fc) * std::sin(kTwoPi * h * n / kBassCycle);
    }
    wave.push_back(amp * v);
  }
  return Finish("bass", wave, 46, size_t(kAttackCycles * kBassCycle), size_t(kBassCycle));
}

// Pulse-and-saw lead with a quieter copy 13 cents sharp: the loop holds whole
// cycles of both, so it repeats seamlessly and vibrato sits on a moving tone.
Sample MakeLead() {
  constexpr int kAttack = 16 * kLeadCycle;
  constexpr int kLoop = 128 * kLeadCycle;
  constexpr double kDetunedCycles = 129.0;
  constexpr double kDuty = 0.35;
  std::vector<double> wave;
  for (int n = 0; n < kAttack + kLoop; ++n) {
    const double p = std::min(1.0, double(n) / kAttack);
    const double fc = Lerp(13.0, 6.5, p);
    const double amp = Lerp(1.0, 0.86, p);
    double v = 0.0;
    for (int h = 1; h <= 15; ++h) {
      const double pulse = 2.0 / (h * kPi) * std::sin(h * kPi * kDuty);
      const double saw = 1.0 / h;
      const double a = (0.6 * pulse + 0.4 * saw) * Rolloff(h, fc);
      v += a * std::sin(kTwoPi * h * n / kLeadCycle);
      v += 0.4 * a * std::sin(kTwoPi * h * kDetunedCycles * n / kLoop);
    }
    wave.push_back(amp * v);
  }
  return Finish("lead", wave, 60, kAttack, kLoop);
}

// A whole triad in one sample (root, third, fifth, sub-octave, each doubled
// a little out of tune) so one channel carries the chords. Cycle counts per
// loop are whole numbers, which makes the long loop seamless.
Sample MakePad(bool minor) {
  constexpr int kAttack = 2048;
  constexpr int kLoop = 128 * kPadCycle;
  const double third = minor ? 154.0 : 160.0;
  const double voices[][2] = {
      {128.0, 1.0}, {129.0, 0.8}, {third, 0.75}, {third + 1.0, 0.6},
      {192.0, 0.7}, {191.0, 0.55}, {64.0, 0.6},
  };
  std::vector<double> wave;
  for (int n = 0; n < kAttack + kLoop; ++n) {
    const double p = std::min(1.0, double(n) / kAttack);
    const double amp = std::sin(0.5 * kPi * p);
    double v = 0.0;
    for (const auto& voice : voices) {
      const double cycles = voice[0];
      for (int h = 1; h <= 8 && h * cycles < 0.45 * kLoop; ++h) {
        v += voice[1] / h * Rolloff(h, 3.5) * std::sin(kTwoPi * h * cycles * n / kLoop + voice[0]);
      }
    }
    wave.push_back(amp * amp * v);
  }
  return Finish(minor ? "pad minor" : "pad major", wave, 46, kAttack, kLoop);
}

// Square wave for arpeggiated chord stabs; bright attack settling to a softer loop.
Sample MakeChip() {
  constexpr int kAttackCycles = 32;
  std::vector<double> wave;
  for (int n = 0; n < (kAttackCycles + 1) * kPadCycle; ++n) {
    const double p = std::min(1.0, double(n) / double(kAttackCycles * kPadCycle));
    const double fc = Lerp(24.0, 10.0, p);
    const double amp = Lerp(1.0, 0.6, std::sqrt(p));
    double v = 0.0;
    for (int h = 1; h <= 31; h += 2) v += Rolloff(h, fc) / h * std::sin(kTwoPi * h * n / kPadCycle);
    wave.push_back(amp * v);
  }
  return Finish("chip", wave, 30, size_t(kAttackCycles * kPadCycle), size_t(kPadCycle));
}

// Narrow pulse that dies away quickly: for fast arpeggio runs.
Sample MakePluck() {
  constexpr int kLength = 48 * kPadCycle;
  std::vector<double> wave;
  for (int n = 0; n < kLength; ++n) {
    const double t = double(n) / kLength;
    const double fc = Lerp(20.0, 5.0, std::sqrt(t));
    double v = 0.0;
    for (int h = 1; h <= 31; ++h) {
      v += 2.0 / (h * kPi) * std::sin(h * kPi * 0.25) * Rolloff(h, fc) * std::sin(kTwoPi * h * n / kPadCycle);
    }
    wave.push_back(std::exp(-5.0 * t) * v);
  }
  FadeTail(wave, 256);
  return Finish("pluck", wave, 36, 0, 0);
}

// Sine dropping from about 200 Hz to 48 Hz with a click on top, driven into soft clipping.
std::vector<double> KickWave(double rate, Noise& noise) {
  std::vector<double> wave(size_t(0.34 * rate));
  double phase = 0.0;
  for (size_t n = 0; n < wave.size(); ++n) {
    const double t = double(n) / rate;
    phase += kTwoPi * (48.0 + 150.0 * std::exp(-t / 0.03)) / rate;
    const double body = std::sin(phase) * std::exp(-t / 0.2) * std::min(1.0, t / 0.001);
    const double click = 0.35 * noise.Next() * std::exp(-t / 0.002);
    wave[n] = std::tanh(2.2 * (body + click));
  }
  FadeTail(wave, size_t(0.01 * rate));
  return wave;
}

// Metallic squares at inharmonic pitches plus white noise, high-passed: the cymbal colour.
std::vector<double> CymbalWave(double rate, double seconds, double decay, double cutoff, Noise& noise) {
  static const double kPartials[] = {410.6, 608.8, 739.2, 1045.4, 1080.0, 1600.0};
  std::vector<double> wave(size_t(seconds * rate));
  HighPass first(cutoff, rate), second(cutoff, rate);
  for (size_t n = 0; n < wave.size(); ++n) {
    const double t = double(n) / rate;
    double metal = 0.0;
    for (double f : kPartials) metal += std::fmod(t * f, 1.0) < 0.5 ? 1.0 : -1.0;
    const double raw = 0.09 * metal + noise.Next();
    wave[n] = second(first(raw)) * std::exp(-t / decay);
  }
  FadeTail(wave, size_t(0.005 * rate));
  return wave;
}

Sample MakeKick(Noise& noise) {
  const double rate = PeriodRate(NotePeriod(kDrumNote));
  return Finish("kick", KickWave(rate, noise), 64, 0, 0);
}

Sample MakeSnare(Noise& noise) {
  const double rate = PeriodRate(NotePeriod(kDrumNote));
  std::vector<double> wave(size_t(0.24 * rate));
  HighPass hp(900.0, rate);
  double phase = 0.0;
  for (size_t n = 0; n < wave.size(); ++n) {
    const double t = double(n) / rate;
    phase += kTwoPi * (170.0 + 60.0 * std::exp(-t / 0.02)) / rate;
    const double tone = 0.5 * std::sin(phase) * std::exp(-t / 0.045);
    const double rattle = 1.1 * hp(noise.Next()) * std::exp(-t / 0.075);
    wave[n] = std::tanh(1.6 * (tone + rattle));
  }
  FadeTail(wave, size_t(0.01 * rate));
  return Finish("snare", wave, 58, 0, 0);
}

Sample MakeTom(Noise& noise) {
  const double rate = PeriodRate(NotePeriod(kDrumNote));
  std::vector<double> wave(size_t(0.32 * rate));
  double phase = 0.0;
  for (size_t n = 0; n < wave.size(); ++n) {
    const double t = double(n) / rate;
    phase += kTwoPi * (125.0 + 90.0 * std::exp(-t / 0.05)) / rate;
    const double skin = 0.08 * noise.Next() * std::exp(-t / 0.01);
    wave[n] = std::tanh(1.5 * (std::sin(phase) + skin) * std::exp(-t / 0.14));
  }
  FadeTail(wave, size_t(0.01 * rate));
  return Finish("tom", wave, 56, 0, 0);
}

Sample MakeHat(Noise& noise, bool open) {
  const double rate = PeriodRate(NotePeriod(kCymbalNote));
  std::vector<double> wave =
      open ? CymbalWave(rate, 0.4, 0.11, 6000.0, noise) : CymbalWave(rate, 0.08, 0.02, 6500.0, noise);
  return Finish(open ? "open hat" : "closed hat", wave, open ? 34 : 38, 0, 0);
}

// The kick and a crash in one sample, for the first beat of a section.
Sample MakeKickCrash(Noise& noise) {
  const double rate = PeriodRate(NotePeriod(kCymbalNote));
  std::vector<double> wave = CymbalWave(rate, 1.2, 0.3, 3500.0, noise);
  const std::vector<double> kick = KickWave(rate, noise);
  double crashPeak = 1e-9;
  for (double v : wave) crashPeak = std::max(crashPeak, std::fabs(v));
  for (size_t n = 0; n < wave.size(); ++n) {
    const double k = n < kick.size() ? kick[n] : 0.0;
    wave[n] = 0.85 * k + 0.5 * wave[n] / crashPeak;
  }
  return Finish("kick + crash", wave, 64, 0, 0);
}

}  // namespace

std::vector<Sample> MakeInstruments() {
  Noise noise(0x0B5E551Du);
  std::vector<Sample> samples;
  samples.push_back(MakeBass());
  samples.push_back(MakeLead());
  samples.push_back(MakePad(false));
  samples.push_back(MakePad(true));
  samples.push_back(MakeChip());
  samples.push_back(MakePluck());
  samples.push_back(MakeKick(noise));
  samples.push_back(MakeSnare(noise));
  samples.push_back(MakeHat(noise, false));
  samples.push_back(MakeHat(noise, true));
  samples.push_back(MakeKickCrash(noise));
  samples.push_back(MakeTom(noise));
  return samples;
}

}  // namespace music
