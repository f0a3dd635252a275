// ShippedGame: the shipped content booted headless on a scratch data folder and played with the
// headless runner's steps (bench/scripts/*.json), for the benchmarks of gameplay frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/fwd.h"
#include "platform/io/json.h"
#include "platform/math.h"
#include "platform/scene/scene_object.h"

namespace crew {
class GameHost;
class HeadlessRunner;
}  // namespace crew

namespace crewbench {

// The frame the gameplay benchmarks measure: 120 frames a second.
inline constexpr float kFrame = 1.0f / 120.0f;

// One run of the shipped game with no window, its data in a folder removed afterwards. Every
// failure is kept in Error(); a benchmark skips with it.
class ShippedGame {
 public:
  ShippedGame();
  // The game on the given data folder (made when missing), which stays when the game ends: a
  // saved game for other runs to start from.
  explicit ShippedGame(const std::string& dataFolder);
  ~ShippedGame();
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // Plays bench/scripts/<name>.json at the headless runner's 60 frames a second; false (and
  // Error set) when a step failed or an earlier one had.
  bool Play(const std::string& name);
  // Plays the shipped early-game playthrough's first run (tests/content/
  // playthrough_first_run.json) without its dumps and screenshots, as Play does: the tutorials
  // done, the game in the safe house with the evidence hunt's button in the top bar.
  bool PlayFirstRun();
  // Plays steps given as JSON (the runner's script format); false (and Error set) as Play.
  bool PlayJson(const std::string& what, const platform::Json& steps);
  // Runs measured frames until done() holds, at most `seconds` of game time; false (and Error
  // set, naming `what`) when it never did.
  bool RunUntil(const std::function<bool()>& done, float seconds, const std::string& what);
  void Frame();
  void Frames(int count);

  platform::Engine& GetEngine();
  // The live object at path; null (and Error set) when there is none.
  platform::SceneObject* At(const std::string& path);
  // Component T of the object at path; null (and Error set) when either is missing.
  template <class T>
  T* Get(const std::string& path);
  // Records a failure (the first one is kept).
  void Fail(const std::string& why);

 private:
  bool PlaySteps(const std::string& what, const platform::Json& script);

  void Boot();

  std::string folder_;
  bool keepFolder_ = false;
  std::unique_ptr<crew::GameHost> host_;
  std::unique_ptr<crew::HeadlessRunner> runner_;
  std::string error_;
};

// A job of the shipped content and how much it holds.
struct JobPick {
  bool office = false;     // which board list it is on
  int index = -1;          // its place in that list
  std::string name;        // as the board shows it
  std::string crimeScene;  // the path of the object its stains, trash and bodies are under
  std::string firstStain;  // the path of its first stain
  int toClean = 0;         // stains, trash and bodies
  int props = 0;           // every object under its props
  int Weight() const { return toClean + props; }
};

// The job with the most to clean and the most props (the sum of both) of every job on the
// board, counted in the running game's scene; index -1 (and Error set) when there is none.
JobPick BusiestJob(ShippedGame& game);

// Starts the job as the board's start button does (its list opened on the board, the job
// started) and plays on until the player stands in it with the mop in hand, looking at the
// job's first stain. False (and Error set) when a step fails.
bool StartJobWithMop(ShippedGame& game, const JobPick& job);

// How many of each kind a crime scene holds, for the benchmark's counters.
struct CrimeSceneCount {
  int stains = 0;
  int trash = 0;
  int bodies = 0;
  int Total() const { return stains + trash + bodies; }
};

// Counts the stains, trash and bodies under the crime scene object.
CrimeSceneCount CountCrimeScene(platform::SceneObject& crimeScene);

// Makes the crime scene `times` as full: for each stain, trash item and body under it, times - 1
// copies from the content's template of the same kind, placed over the room's floor (or, for
// wall stains, over the wall of the original), clear of the line from `viewer` to `keepInView`
// so the player still sees what the original job shows. Bodies are laid in rows, layered when
// the floor is full. Returns the number of copies made (Error set on the game when a template
// is missing).
int FillCrimeScene(ShippedGame& game, platform::SceneObject& crimeScene, int times,
                   const platform::Vector3& viewer, const platform::Vector3& keepInView);

template <class T>
T* ShippedGame::Get(const std::string& path) {
  platform::SceneObject* object = At(path);
  if (object == nullptr) return nullptr;
  T* component = object->GetComponent<T>();
  if (component == nullptr) Fail("the object " + path + " has not the component asked for");
  return component;
}

}  // namespace crewbench
