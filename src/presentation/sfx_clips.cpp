// The recipes of the synthesised effects and their table of names, lengths and the
// keys of the sound files that may replace them.
#include <array>

#include "presentation/sfx.h"
#include "presentation/sfx_synth.h"

namespace sb {

namespace {

using namespace synth;

// One effect's name, its length and the part of its replacement files' path after "Sfx/".
struct ClipRow {
  std::string_view Name;
  float Seconds;
  std::string_view Key;
};

// Indexed by the enumerators, so the rows must stay in the order of Sfx::Clip. The lengths appear
// again as numbers inside the recipes: stretching coin beyond 0.09 s here alone would only add
// silence, because its envelope has already reached zero.
constexpr std::array<ClipRow, Sfx::ClipCount> ClipTable = {{
    {"steam", 0.32f, "steam"},
    {"coin", 0.09f, "coin"},
    {"buy", 0.16f, "buy"},
    {"quack", 0.13f, "quack"},
    {"boom", 0.35f, "boom"},
    {"cupPour", 0.26f, "cup_pour"},
    {"cupHit", 0.14f, "cup_hit"},
    {"gunPew", 0.06f, "gun_pew"},
    {"gunHit", 0.03f, "gun_hit"},
    {"bThrow", 0.2f, "balloon_throw"},
    {"bPop", 0.35f, "balloon_pop"},
    {"hose", 1.f, "hose_loop"},
    {"sizzle", 0.25f, "hose_sizzle"},
    {"cBoom", 0.5f, "cannon_boom"},
    {"cHit", 0.28f, "cannon_hit"},
    {"ext", 0.3f, "extinguisher"},
    {"extLoop", 1.f, "extinguisher_loop"},
    {"foamShot", 0.14f, "foam_shot"},
    {"foamFizz", 0.6f, "foam_fizz"},
    {"tick", 0.035f, "sprinkler_tick"},
    {"clear", 0.75f, "clear"},
}};

// The balloon pop opens on a burst of full noise, which would start the clip on a loud
// sample; a 1 ms ramp keeps the crack without the click.
constexpr float PopFadeIn = 0.001f;

// Each case builds its own filter, so no state leaks between clips. The lambdas may hold it by
// reference because Synth has run through all the samples before the case returns.
std::shared_ptr<AudioClip> Make(Sfx::Clip c) {
  const std::string name(ClipTable[size_t(c)].Name);
  const float len = ClipTable[size_t(c)].Seconds;
  switch (c) {
    case Sfx::Steam: {
      HighNoise hn(0.25f);
      // The factor 0.5 - t lets the hiss sink from 0.5 to 0.18 on top of the envelope's own fall.
      return Synth(name, len, [&](double t) { return hn(float(0.5 - t) * Env(t, 0.32, 0.01) * 0.9f); });
    }
    case Sfx::Coin:
      return Synth(name, len, [](double t) {
        return (0.6f * Sine(1760, t) + 0.3f * Sine(2640, t)) * Env(t, 0.09, 0.001) * 0.35f;
      });
    case Sfx::Buy:
      return Synth(name, len, [](double t) {
        // Two notes under one envelope: the pitch steps up at 0.07 s without a new attack.
        return (t < 0.07 ? Sine(660, t) : Sine(990, t)) * Env(t, 0.16, 0.002) * 0.4f;
      });
    case Sfx::Quack:
      // The falling frequency is multiplied by t again in the phase, so the pitch heard drops
      // twice as fast as written: 520 - 1800 t, which is 286 Hz at the end, not 403.
      return Synth(name, len,
                   [](double t) { return Square(520 - 900 * t, t) * Env(t, 0.13, 0.005) * 0.18f; });
    case Sfx::Boom:
      return Synth(name, len, [](double t) {
        return (0.8f * Sine(90 - 120 * t, t) + 0.3f * Noise()) * Env(t, 0.35, 0.002) * 0.6f;
      });
    case Sfx::CupPour: {
      LowNoise ln(0.07f);
      return Synth(name, len, [&](double t) {
        const float bed = ln(0.45f * float(std::sin(Pi64 * Clamp01(float(t / 0.26)))));
        // The three bloops last 50 ms each and start 70 ms apart, so they never overlap.
        return bed + Bloop(t, 0.03, 240, 600) + Bloop(t, 0.1, 280, 680) + Bloop(t, 0.17, 220, 560);
      });
    }
    case Sfx::CupHit: {
      LowNoise ln(0.18f);
      return Synth(name, len, [&](double t) { return ln(0.8f * Env(t, 0.14, 0.003)); });
    }
    case Sfx::GunPew: {
      HighNoise hn(0.35f);
      return Synth(name, len, [&](double t) {
        const float e = Env(t, 0.06, 0.001);
        return hn(0.25f * e) + 0.28f * Sine(1350 - 9000 * t, t) * e;
      });
    }
    case Sfx::GunHit:
      return Synth(name, len, [](double t) {
        return 0.3f * Sine(2700, t) * Env(t, 0.03, 0.0005) + 0.12f * Noise() * Env(t, 0.015, 0.0005);
      });
    case Sfx::BalloonThrow: {
      LowNoise ln(0.25f);
      return Synth(name, len, [&](double t) { return ln(0.45f * float(std::sin(Pi64 * t / 0.2))); });
    }
    case Sfx::BalloonPop: {
      LowNoise ln(0.22f);
      auto clip = Synth(name, len, [&](double t) {
        const float crack = t < 0.006 ? 0.9f * Noise() : 0.f;
        // The 26 Hz wobble also sits inside the phase, so its swing in pitch widens as t grows.
        const float wobble =
            0.35f * float(std::sin(Tau64 * (430 + 45 * std::sin(Tau64 * 26 * t)) * t)) * Env(t, 0.18, 0.002);
        return crack + wobble + ln(0.6f * Env(t, 0.35, 0.01));
      });
      // 1 ms is 44 samples. The tail needs no ramp, since the envelopes end at or before the
      // clip's end.
      FadeEnds(*clip, PopFadeIn, 0);
      return clip;
    }
    case Sfx::HoseLoop: {
      LowNoise ln(0.35f);
      // The 8 Hz swell fits eight whole times into the one-second clip, so its level meets itself
      // at the loop point. An envelope here would be heard as a dip on every pass.
      return Synth(name, len,
                   [&](double t) { return ln(0.22f * (0.65f + 0.35f * Sine(8, t))) + 0.03f * Noise(); });
    }
    case Sfx::HoseSizzle: {
      HighNoise hn(0.12f);
      return Synth(name, len, [&](double t) { return hn(0.35f * Env(t, 0.25, 0.02)); });
    }
    case Sfx::CannonBoom: {
      LowNoise ln(0.12f);
      return Synth(name, len, [&](double t) {
        return 0.85f * Sine(72 - 50 * t, t) * Env(t, 0.5, 0.002) + ln(0.7f * Env(t, 0.45, 0.004));
      });
    }
    case Sfx::CannonHit: {
      Sweep sw(0.5f, 0.05f, 0.28f, 0.75f);
      return Synth(name, len, [&](double t) { return sw(t); });
    }
    case Sfx::ExtSpray: {
      HighNoise hn(0.3f);
      return Synth(name, len, [&](double t) { return hn(0.6f * Env(t, 0.3, 0.01)); });
    }
    case Sfx::ExtLoop: {
      HighNoise hn(0.3f);
      return Synth(name, len, [&](double) { return hn(0.25f); });
    }
    case Sfx::FoamShot:
      return Synth(name, len, [](double t) {
        const double k = t / 0.14;
        // Pitch climbs further than the formula suggests: the phase makes it 300 + 1800 k * k,
        // ending at 2100 Hz rather than 900.
        return 0.3f * float(std::sin(Tau64 * (300 + 600 * k * k) * t)) * Env(t, 0.14, 0.01);
      });
    case Sfx::FoamFizz: {
      // At 40 drips a second the random gaps run from 7.5 to 42.5 ms. The 0.6 must match the
      // table's length, because the fade-out is timed from it.
      Patter p(0.6f, 40);
      return Synth(name, len, [&](double t) { return p(t); });
    }
    case Sfx::SprinklerTick: {
      HighNoise hn(0.6f);
      return Synth(name, len, [&](double t) { return hn(0.5f * Env(t, 0.035, 0.0005)); });
    }
    case Sfx::Clear: {
      static constexpr double Notes[4] = {523.25, 659.25, 783.99, 1046.5};
      return Synth(name, len, [](double t) {
        // A new note every 0.12 s, with the last one held: t = 0.3 gives k = 2 and d = 0.06, and
        // everything from 0.36 s on is k = 3.
        const int k = std::min(3, int(std::floor(t / 0.12)));
        const double d = t - 0.12 * k;
        // With the 3 ms attack, the first three notes reach zero just as the next begins, so the
        // pitch changes in silence. The last would end at 0.76 s; when the clip stops at 0.75 s
        // its level is about 0.0006.
        const double fall = k < 3 ? 0.117 : 0.397;
        float e;
        if (d < 0.003) {
          e = float(d / 0.003);
        } else {
          const float q = Clamp01(float(1 - (d - 0.003) / fall));
          e = q * q;
        }
        return 0.4f * Sine(Notes[k], t) * e;
      });
    }
    case Sfx::ClipCount:
      break;
  }
  return nullptr;
}

}  // namespace

std::string_view Sfx::ClipName(Clip c) { return Valid(c) ? ClipTable[size_t(c)].Name : std::string_view(); }
std::string_view Sfx::AssetKey(Clip c) { return Valid(c) ? ClipTable[size_t(c)].Key : std::string_view(); }
float Sfx::ClipSeconds(Clip c) { return Valid(c) ? ClipTable[size_t(c)].Seconds : 0.f; }

ClipPtr SynthesiseClip(Sfx::Clip c) {
  // Checked before Make, which reads the table ahead of its switch. Sfx::Valid is private, so the
  // range is spelled out here.
  if (c < 0 || c >= Sfx::ClipCount) return nullptr;
  return Make(c);
}

}  // namespace sb
