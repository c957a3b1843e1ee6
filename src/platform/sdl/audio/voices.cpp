/*
 * Plays a note by ticking a freshly built sound source sample by sample and summing it into the
 * caller's mix. The voice picks either a library instrument, which rings by its own model, or an
 * oscillator or noise band shaped by an ADSR; both sit behind one small interface, so the playing
 * loop need not tell them apart. The loop starts the source, steers its pitch through a glide,
 * stops it when the held time is over and lets it ring for the tail it states. A short closing
 * ramp silences whatever still sounds, so that no note ends in a click.
 */
#include "platform/sdl/audio/voices.hpp"

#include <stk/ADSR.h>
#include <stk/BiQuad.h>
#include <stk/BlitSaw.h>
#include <stk/BlitSquare.h>
#include <stk/Envelope.h>
#include <stk/ModalBar.h>
#include <stk/Noise.h>
#include <stk/OnePole.h>
#include <stk/Rhodey.h>
#include <stk/SineWave.h>
#include <stk/TubeBell.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kwiba::audio {
namespace {

constexpr int kGlideStep = 32;         // samples between frequency updates of a glide
constexpr double kCutTime = 0.01;      // the ramp that ends a note's tail
constexpr double kOscRelease = 0.03;
constexpr double kTopHarmonic = 8000;  // Hz: the oscillators' harmonics stop here, well below the fold

// A 440 Hz tone gets floor(8000 / 440) = 18 harmonics. The lower limit of 1 matters above 8000 Hz:
// the library takes 0 as a request for all harmonics up to half the sample rate.
unsigned harmonicsBelowTop(double f) { return static_cast<unsigned>(std::max(1.0, std::floor(kTopHarmonic / f))); }

// A sound source with the few controls a note needs.
class Source {
 public:
  virtual ~Source() = default;
  virtual void start(double frequency, double amp) = 0;
  virtual void stop() = 0;
  virtual void frequency(double f) = 0;
  virtual double tick() = 0;
  virtual double tail() const = 0;  // seconds the source rings on after stop
};

class InstrumentSource final : public Source {
 public:
  InstrumentSource(std::unique_ptr<stk::Instrmnt> i, double tail) : instrument_(std::move(i)), tail_(tail) {}
  void start(double f, double amp) override { instrument_->noteOn(f, amp); }
  void stop() override { instrument_->noteOff(0.5); }
  void frequency(double f) override { instrument_->setFrequency(f); }
  double tick() override { return instrument_->tick(); }
  double tail() const override { return tail_; }

 private:
  std::unique_ptr<stk::Instrmnt> instrument_;
  double tail_;
};

std::unique_ptr<Source> modalBar(int preset, double hardness, double tail) {
  auto bar = std::make_unique<stk::ModalBar>();
  bar->setPreset(preset);
  bar->setStickHardness(hardness);
  bar->setStrikePosition(0.4);
  return std::make_unique<InstrumentSource>(std::move(bar), tail);
}

// An oscillator or a filtered noise shaped by an ADSR.
template <class Osc>
class EnvelopedSource final : public Source {
 public:
  // The harmonic count comes from the higher end of the glide, so a note from 200 to 800 Hz has 10
  // harmonics throughout. The decay takes 60% of the held time, 0.3 s for a 0.5 s note, but at
  // least 20 ms.
  EnvelopedSource(const Note& note, Osc osc) : osc_(std::move(osc)) {
    osc_.highest(std::max(note.f0, note.f1));
    adsr_.setAllTimes(0.005, std::max(0.02, note.dur * 0.6), 0.6, kOscRelease);
  }
  void start(double f, double amp) override {
    amp_ = amp;
    frequency(f);
    adsr_.keyOn();
  }
  void stop() override { adsr_.keyOff(); }
  void frequency(double f) override { osc_.frequency(f); }
  double tick() override { return osc_.tick() * adsr_.tick() * amp_; }
  // Twice the release, so the envelope has reached zero before the closing ramp begins.
  double tail() const override { return kOscRelease * 2; }

 private:
  Osc osc_;
  stk::ADSR adsr_;
  double amp_ = 0;
};

struct Saw {
  stk::BlitSaw saw;
  stk::OnePole lowpass;
  // the cut-off follows the pitch, so a low tone stays warm and its top harmonics stay out
  void frequency(double f) {
    saw.setFrequency(f);
    // Six times the pitch, up to 5000 Hz: 440 Hz gives a cut-off of 2640 Hz, and from about 833 Hz
    // upwards it stays at 5000.
    lowpass.setPole(std::exp(-2 * M_PI * std::min(6 * f, 5000.0) / stk::Stk::sampleRate()));
  }
  double tick() { return lowpass.tick(saw.tick()); }
  // once, before the note: a count changed in mid-note clicks
  void highest(double f) { saw.setHarmonics(harmonicsBelowTop(f)); }
};

struct Square {
  stk::BlitSquare square;
  void frequency(double f) { square.setFrequency(f); }
  double tick() { return square.tick(); }
  void highest(double f) { square.setHarmonics(harmonicsBelowTop(f)); }
};

struct Sine {
  stk::SineWave sine;
  void frequency(double f) { sine.setFrequency(f); }
  double tick() { return sine.tick(); }
  void highest(double) {}
};

struct BandNoise {
  stk::Noise noise;
  stk::BiQuad band;
  // A pole radius below 1 keeps the filter stable, and one this close to 1 leaves a narrow band
  // around f. The last argument evens out the peak gain, which would otherwise change with the
  // pitch.
  void frequency(double f) { band.setResonance(f, 0.97, true); }
  double tick() { return band.tick(noise.tick()); }
  void highest(double) {}
};

std::unique_ptr<Source> source(const Note& note) {
  switch (note.voice) {
    case Voice::tube_bell: return std::make_unique<InstrumentSource>(std::make_unique<stk::TubeBell>(), 0.3);
    case Voice::e_piano: return std::make_unique<InstrumentSource>(std::make_unique<stk::Rhodey>(), 0.15);
    case Voice::vibraphone: return modalBar(1, 0.5, 0.25);
    case Voice::marimba: return modalBar(0, 0.35, 0.2);
    case Voice::agogo: return modalBar(2, 0.9, 0.1);
    case Voice::wood: return modalBar(3, 0.8, 0.06);
    case Voice::saw: return std::make_unique<EnvelopedSource<Saw>>(note, Saw{});
    case Voice::square: return std::make_unique<EnvelopedSource<Square>>(note, Square{});
    case Voice::sine: return std::make_unique<EnvelopedSource<Sine>>(note, Sine{});
    case Voice::noise: return std::make_unique<EnvelopedSource<BandNoise>>(note, BandNoise{});
  }
  return nullptr;
}

}  // namespace

// At 44100 samples a second a tube bell held for 0.1 s has held = 4410, total = 4410 + 13671 =
// 18081 and cutAt = 17640: it rings for 0.3 s after the stop, and the last 441 samples are the
// closing ramp.
void addNote(const Note& note, int rate, std::vector<double>& mix) {
  auto src = source(note);
  const auto first = static_cast<std::size_t>(std::lround(note.at * rate));
  const auto held = static_cast<std::size_t>(std::lround(note.dur * rate));
  const auto total = held + static_cast<std::size_t>(std::lround((src->tail() + kCutTime) * rate));
  const auto cutAt = total - static_cast<std::size_t>(std::lround(kCutTime * rate));
  stk::Envelope cut;  // its ramp time is taken over the distance to the target, so it is set after it
  cut.setValue(1.0);
  const bool glides = note.f1 != note.f0;
  src->start(note.f0, note.amp);
  for (std::size_t i = 0; i < total && first + i < mix.size(); ++i) {
    // The pitch moves by equal ratios: from 200 to 800 Hz it stands at 400 halfway through the
    // held time. The min holds it at f1 during the tail. A gliding note needs an f0 other than
    // zero, as it divides.
    if (glides && i % kGlideStep == 0)
      src->frequency(note.f0 * std::pow(note.f1 / note.f0, std::min(1.0, static_cast<double>(i) / static_cast<double>(held))));
    if (i == held) src->stop();
    if (i == cutAt) {
      cut.setTarget(0.0);
      cut.setTime(kCutTime);
    }
    mix[first + i] += src->tick() * cut.tick();
  }
}

}  // namespace kwiba::audio
