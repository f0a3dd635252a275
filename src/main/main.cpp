// cleanup-crew: the game executable (desktop play, the headless automation runner, validate).
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("cleanup-crew %s\n", CREW_VERSION);
      return 0;
    }
  }
  std::fprintf(stderr, "cleanup-crew: nothing to run yet\n");
  return 2;
}
