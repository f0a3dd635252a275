// Every seed of the fuzz corpus and every input that ever broke a fuzz target, replayed through
// the same entry point in the ordinary test build (no fuzzer needed): none may crash, and the
// promise each entry point checks must hold.
#include "fuzz_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  std::string (*entry)(std::string_view bytes, const std::string& scratch);
};

void PrintTo(const Target& target, std::ostream* out) {
  *out << target.name;
}

// The files of fuzz/<kind>/<target>, sorted (a folder not made yet holds none).
std::vector<fs::path> Inputs(const char* kind, const char* target) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(CREW_FUZZ_DIR) / kind / target, ec)) {
    if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzInputs : public ::testing::TestWithParam<Target> {
 protected:
  void Replay(const char* kind) {
    for (const fs::path& file : Inputs(kind, GetParam().name)) {
      SCOPED_TRACE(file.string());
      crewtest::TempFolder scratch;
      EXPECT_EQ(GetParam().entry(Bytes(file), scratch.Path()), "");
    }
  }
};

TEST_P(FuzzInputs, SeedsRunThrough) {
  EXPECT_FALSE(Inputs("corpus", GetParam().name).empty()) << "every target has seeds";
  Replay("corpus");
}

TEST_P(FuzzInputs, InputsThatOnceBrokeATargetRunThrough) {
  Replay("regressions");
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         ::testing::Values(Target{"save", crewfuzz::LoadSaveFile},
                                           Target{"content", crewfuzz::LoadContentFile},
                                           Target{"script", crewfuzz::RunScript}),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
