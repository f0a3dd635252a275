// AudioClip: a sound file the game can play.
#pragma once

#include <string>

namespace platform {

// A sound by name. The engine only knows its file and length; the mixer loads and plays it.
struct AudioClip {
  std::string name;
  std::string path;     // relative to the content folder
  float length = 0.0f;  // seconds
};

}  // namespace platform
