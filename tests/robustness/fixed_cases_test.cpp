// Damaged files the mutation run once found unsound, kept as they were found: each goes in
// its kind's place and must be refused with its name or fall back with one log line.
//
//   tests/robustness/fixtures/KIND/NAME.EXT    the bytes, put in the place of the kind's first
//                                              sound file (KIND: the kind's name, '-' for ' ')
//   tests/robustness/fixtures/KIND/NAME.edits  bytes changed in a sound file: "source RELATIVE",
//                                              then "OFFSET HEX" lines
//   tests/robustness/fixtures/KIND/NAME.shape  a shape instead of bytes ("fifo", "link loop", ...)

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/robustness/FileKinds.h"

namespace robustness {

namespace {

namespace fs = std::filesystem;

// The sources sit beside the shipped content.
const fs::path FIXTURES = fs::path(PLIMSETT_DEFAULT_CONTENT_DIR).parent_path() / "tests/robustness/fixtures";

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string FolderOf(const std::string& kind) {
  std::string folder = kind;
  std::replace(folder.begin(), folder.end(), ' ', '-');
  return folder;
}

// The sound file an edits fixture changes ("source RELATIVE" on its first line).
const Source& SourceOf(const fs::path& file, const std::vector<Source>& sources) {
  if (file.extension() == ".edits") {
    std::ifstream in(file);
    std::string word, relative;
    in >> word >> relative;
    for (const Source& s : sources)
      if (word == "source" && s.relative == relative) return s;
  }
  return sources.front();
}

Mutant FromFixture(const fs::path& file, const Source& source) {
  Mutant m;
  m.how = file.filename().string();
  if (file.extension() == ".edits") {
    m.bytes = source.bytes;
    std::ifstream in(file);
    std::string sourceLine;
    std::getline(in, sourceLine);
    size_t at = 0;
    unsigned value = 0;
    while (in >> std::dec >> at >> std::hex >> value)
      if (at < m.bytes.size()) m.bytes[at] = static_cast<char>(value);
    return m;
  }
  if (file.extension() != ".shape") {
    m.bytes = Read(file);
    return m;
  }
  std::string name = Read(file);
  name.erase(name.find_last_not_of(" \n") + 1);
  for (Shape s : {Shape::Missing, Shape::Directory, Shape::Fifo, Shape::EndlessLink, Shape::DanglingLink, Shape::LinkLoop,
                  Shape::Sparse})
    if (name == ShapeName(s)) m.shape = s;
  return m;
}

using FixedCasesTest = KindContext;

TEST_F(FixedCasesTest, EveryKeptCaseIsRefusedWithItsNameOrFallsBackWithOneLine) {
  size_t cases = 0;
  for (const FileKind& kind : FileKinds()) {
    const fs::path folder = FIXTURES / FolderOf(kind.name);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    const std::vector<Source> sources = kind.sources(*this);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      SCOPED_TRACE(kind.name + ": " + file.filename().string());
      const Source& source = SourceOf(file, sources);
      Place(kind, source, FromFixture(file, source));
      const LoadResult r = kind.load(*this, source);
      EXPECT_TRUE(r.sound) << OutcomeName(r.outcome) << ": " << r.detail;
      Restore(kind, source);
      ++cases;
    }
  }
  EXPECT_GT(cases, 0u) << "no fixtures under " << FIXTURES;
}

}  // namespace

}  // namespace robustness
