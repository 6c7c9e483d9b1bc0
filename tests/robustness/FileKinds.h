#pragma once
// Every kind of file the game reads from outside, each with sound examples and the game's
// own loader for it. A damaged file put in a kind's place must be refused with the file's
// name (content) or replaced by defaults with one log line (the data directory's files).

#include <functional>
#include <string>
#include <vector>

#include "tests/robustness/Mutations.h"
#include "tests/support/EngineFixture.h"

namespace robustness {

enum class Outcome { Loaded, Refused, Fallback };
const char* OutcomeName(Outcome outcome);

struct LoadResult {
  Outcome outcome = Outcome::Loaded;
  bool sound = true;    // the refusal named the file / the fallback logged one line naming it
  std::string detail;   // what was wrong when not sound
};

// A sound file of a kind: where it lives and its bytes.
struct Source {
  std::string relative;  // content-relative path, or the file name in the data directory
  std::string bytes;
};

class KindContext;

struct FileKind {
  std::string name;      // "scene", "preferences", ... (also the fixtures' folder name)
  bool service = false;  // a data directory file: absent means defaults, not a fault
  bool binary = false;
  // Sound examples (read from the shipped content or made by the game's own writers).
  std::function<std::vector<Source>(KindContext&)> sources;
  // Offsets worth aiming binary edits at.
  std::function<std::vector<size_t>(const std::string& bytes)> hotSpots;
  // Turns a sound file into a damaged one (defaults: MutateJson / MutateBinary).
  std::function<Mutant(const Source&, Rng&)> mutate;
  // Loads what is at the source's place through the game's loader.
  std::function<LoadResult(KindContext&, const Source&)> load;
};

const std::vector<FileKind>& FileKinds();
const FileKind* FindKind(const std::string& name);

// A running engine over a mirror of the shipped content (every file a link to the real one)
// and an empty data directory, so any file can be replaced and put back.
class KindContext : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::EngineConfig MakeConfig() override;

 public:
  const std::string& contentDir() const { return _mirror.path(); }
  const std::string& dataDir() const { return EngineTest::dataDir(); }
  // A new engine over the same folders, as a restart of the game.
  void Restart() { RestartEngine(); }
  // The file's place: the mirror for content, the data directory for service files.
  std::string PathOf(const FileKind& kind, const Source& source) const;
  // Puts `mutant` in the source's place (a file, a directory, a FIFO, a link...).
  void Place(const FileKind& kind, const Source& source, const Mutant& mutant);
  // Puts the sound file back (content) or removes what is there and anything set aside
  // next to it (service files).
  void Restore(const FileKind& kind, const Source& source);

 private:
  testing_support::TempDir _mirror;
};

}  // namespace robustness
