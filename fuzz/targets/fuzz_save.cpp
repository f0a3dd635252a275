// libFuzzer target: every input goes through the save loader (see fuzz_entry.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_entry.h"

// Returns 0 for every input that leaves the save bytes findable; both failures end the process
// instead.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so one folder serves every input of the process; LoadSaveFile empties its data
  // subfolder before each one.
  static const crewfuzz::ScratchFolder scratch("save");
  if (scratch.Path().empty()) {
    std::fputs("fuzz_save: no scratch folder could be made\n", stderr);
    std::abort();
  }
  const std::string broken = crewfuzz::LoadSaveFile(
      std::string_view(reinterpret_cast<const char*>(data), size), scratch.Path());
  if (!broken.empty()) {
    std::fprintf(stderr, "fuzz_save: %s\n", broken.c_str());
    // Aborting makes libFuzzer keep the input as a crash; it also skips static destructors, so the
    // scratch folder stays behind.
    std::abort();
  }
  return 0;
}
