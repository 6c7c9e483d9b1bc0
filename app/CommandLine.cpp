/*
 * Turns the program's arguments into an Options value, or into an error text for the caller to
 * print. One pass from left to right matches each argument exactly against the known options,
 * takes the next argument where an option needs a value, and checks numbers through two helpers
 * before narrowing them. Rules that tie one option to another are checked after the pass, so the
 * order of options does not matter. The first error ends the parse, and the caller never gets a
 * partly filled Options.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>

#include "platform/ads/AdSettings.h"

namespace app {

namespace {
// True only if stoll uses up the whole string: "12" gives 12, while "12x" stops after two of three
// characters and fails. Empty, non-numeric and out-of-range text makes stoll throw, which becomes
// false here. On false, out may already hold a parsed prefix, so read it only after true.
bool ToInt(const std::string& s, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}
// Same whole-string rule as ToInt. stod also reads "nan" and "inf", so a true result does not
// promise a finite number.
bool ToDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}
}  // namespace

// The pieces form one string literal, so the pointer stays valid for the whole run and callers
// must not free it. Defaults and ranges are repeated here by hand: change them together with
// Options and the parser.
const char* UsageText() {
  return "usage: plimsett [options]\n"
         "  --headless          no window: null renderer, fixed time step, as fast as possible\n"
         "  --data-dir DIR      saves, logs and service files (default: the per-user data directory)\n"
         "  --content-dir DIR   game data files (default: the content/ folder of the build)\n"
         "  --seed N            random seed (default 1)\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --frame-rate N      frames a second of game time (headless default 60); in a window:\n"
         "                      fixed steps of 1/N s paced to real time, for repeatable runs\n"
         "  --script FILE       play timed input from FILE\n"
         "  --dump-state FILE   write the final state (preferences, scene, ...) as JSON\n"
         "  --autoplay          a bot plays the game through pointer events\n"
         "  --levels N          with --autoplay: quit once N levels have ended\n"
         "  --autoplay-rewarded with --autoplay: take a rewarded video for a gift or a multiplier on\n"
         "                      about half the offers (drawn from --seed, so runs repeat)\n"
         "  --autoplay-shop     with --autoplay: open the store when a weapon is affordable, buy one\n"
         "                      and play on with it\n"
         "  --autoplay-skill S  with --autoplay: how well the bot plays, 0 (first time) to 1\n"
         "                      (the expert, default): reaction, swipe speed and steadiness\n"
         "  --ad KEY=VALUE      desktop ad behaviour over ads.json: fill, loadLatency, reward,\n"
         "                      closeEarly, fail, duration, autoClose (repeatable)\n"
         "  --android-sdk-level N  the Android SDK level the haptics service reports (default 33)\n"
         "  --remote-config-delay S  seconds before the remote configuration is ready\n"
         "  --list-notifications  print the scheduled local notifications and exit\n"
         "  --clock-offset S    move the wall clock S seconds on (negative: back), as if the\n"
         "                      game had been closed meanwhile (headless, the wall clock starts\n"
         "                      at the real time and runs with the game's time)\n"
         "  --screenshot FILE   write the last frame as a PNG (headless: drawn offscreen with GL)\n"
         "  --gles              use an OpenGL ES 3.0 context instead of desktop GL 3.3\n"
         "  --size WxH          window size in points (default: the size it was left at, else\n"
         "                      540x960); headless: the screen size in pixels\n"
         "  --help              this text\n";
}

// Expects the arguments without the program name, which would be refused as an unknown option. A
// repeated option overwrites its earlier value, except --ad, which collects them. --help does not
// cut the parse short, so a bad option after it still fails.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // autoplaySkill defaults to 1, so its value cannot tell whether the option was given; the check
  // after the loop needs this flag.
  bool skillGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the next argument, so the loop's own ++i then steps past it. That argument is
    // taken whatever it looks like: in "--script --gles" the script is "--gles" and o.gles stays
    // false.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!value(o.contentDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--dump-state") {
      if (!value(o.dumpState)) return std::nullopt;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-rewarded") {
      o.autoplayRewarded = true;
    } else if (a == "--autoplay-shop") {
      o.autoplayShop = true;
    } else if (a == "--levels") {
      long long n;
      if (!value(v)) return std::nullopt;
      // ToInt comes first, so n is read only once it is set. The lower bound keeps 0 free to mean
      // no limit, and the upper one keeps the cast to int exact. The comma expression sets error
      // and then yields nullopt as the result.
      if (!ToInt(v, n) || n < 1 || n > 100000) return error = "--levels needs a positive integer", std::nullopt;
      o.levels = static_cast<int>(n);
    } else if (a == "--autoplay-skill") {
      double d;
      if (!value(v)) return std::nullopt;
      // A negated in-range test, because each comparison with NaN is false: d < 0 || d > 1 would
      // let NaN through.
      if (!ToDouble(v, d) || !(d >= 0.0 && d <= 1.0)) return error = "--autoplay-skill needs a number from 0 to 1", std::nullopt;
      o.autoplaySkill = static_cast<float>(d);
      skillGiven = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return std::nullopt;
      // A negative seed is refused here, as the cast to unsigned would wrap it to a huge one.
      if (!ToInt(v, n) || n < 0) return error = "--seed needs a non-negative integer", std::nullopt;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return std::nullopt;
      if (!ToInt(v, n) || n < 0) return error = "--frames needs a non-negative integer", std::nullopt;
      o.frames = static_cast<int>(n);
    } else if (a == "--seconds") {
      double d;
      if (!value(v)) return std::nullopt;
      if (!ToDouble(v, d) || d < 0) return error = "--seconds needs a non-negative number", std::nullopt;
      o.seconds = d;
    } else if (a == "--frame-rate") {
      long long n;
      if (!value(v)) return std::nullopt;
      // Zero has to be refused: the frame loops divide 1.0 by this rate to get the time step.
      if (!ToInt(v, n) || n < 1 || n > 1000) return error = "--frame-rate needs frames a second from 1 to 1000", std::nullopt;
      o.frameRate = static_cast<int>(n);
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      const auto x = v.find('x');
      long long w = 0, h = 0;
      // For "540x960" x is 3, which gives "540" and "960". Only the first x splits, so "540x960x2"
      // leaves "960x2", which ToInt refuses. npos is tested before the substrings are taken, since
      // npos + 1 wraps to 0.
      if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 180 || h < 180 ||
          w > 8192 || h > 8192)
        return error = "--size needs WIDTHxHEIGHT, each from 180 to 8192", std::nullopt;
      o.size = std::make_pair(static_cast<int>(w), static_cast<int>(h));
    } else if (a == "--ad") {
      if (!value(v)) return std::nullopt;
      // A scratch AdSettings tries the override, so a bad one stops the program at the command
      // line with its reason. Only the text is kept, in the order given.
      platform::AdSettings check;
      std::string why;
      if (!check.ApplyOverride(v, why)) return error = "--ad " + v + ": " + why, std::nullopt;
      o.adOverrides.push_back(v);
    } else if (a == "--android-sdk-level") {
      long long n;
      if (!value(v)) return std::nullopt;
      if (!ToInt(v, n) || n < 1 || n > 1000) return error = "--android-sdk-level needs an integer from 1", std::nullopt;
      o.androidSdkLevel = static_cast<int>(n);
    } else if (a == "--remote-config-delay") {
      double d;
      if (!value(v)) return std::nullopt;
      // NaN fails the negated test, and infinity is caught by the upper limit.
      if (!ToDouble(v, d) || !(d >= 0) || d > 3600) return error = "--remote-config-delay needs seconds from 0 to 3600", std::nullopt;
      o.remoteConfigDelay = d;
    } else if (a == "--clock-offset") {
      double d;
      if (!value(v)) return std::nullopt;
      // A hundred years either way: beyond that the clock's arithmetic would overflow.
      if (!ToDouble(v, d) || !(std::abs(d) <= 100.0 * 365 * 24 * 3600))
        return error = "--clock-offset needs seconds (at most a hundred years either way)", std::nullopt;
      // The limit is 3,153,600,000 s; in milliseconds that is about 3.15e12, which fits an int64_t
      // with ease.
      o.clockOffset = d;
    } else if (a == "--list-notifications") {
      o.listNotifications = true;
    } else {
      // Positional arguments and the "--seed=5" form end here too, as names are compared whole.
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // 0 can only mean that --levels was not given, since the parser refuses it as a value.
  if (o.levels > 0 && !o.autoplay) {
    error = "--levels needs --autoplay";
    return std::nullopt;
  }
  if (o.autoplayRewarded && !o.autoplay) {
    error = "--autoplay-rewarded needs --autoplay";
    return std::nullopt;
  }
  if (o.autoplayShop && !o.autoplay) {
    error = "--autoplay-shop needs --autoplay";
    return std::nullopt;
  }
  // Goes by the flag, so "--autoplay-skill 1" without --autoplay is refused although 1 is the
  // default.
  if (skillGiven && !o.autoplay) {
    error = "--autoplay-skill needs --autoplay";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
