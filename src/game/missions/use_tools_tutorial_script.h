// UseToolsTutorialScript: the tool tutorial of the first job — stains, then bodies, then trash,
// each group unlocked after its instruction panel.
#pragma once

#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On the mission that teaches the tools.
class UseToolsTutorialScript : public platform::Component {
 public:
  // The tool lessons, in the order they are taught.
  enum class Lesson { None, BloodStains, DeadBodies, Trash };

  std::vector<platform::Ref<platform::SceneObject>> BloodStains;
  std::vector<platform::Ref<platform::SceneObject>> DeadBodies;
  std::vector<platform::Ref<platform::SceneObject>> Trash;

  // The next lesson not yet done (None when all are done, or outside a job).
  Lesson NextLesson() const;
  void ShowToolIns();
  void ShowRemoveStainInsPanel();
  void ShowCollectBodyInsPanel();
  void ShowCollectTrashInsPanel();
  void EnableBloodStains();
  void EnableDeadBodies();
  void EnableTrash();
  void DisableAll();

  static void Describe(platform::ClassBuilder<UseToolsTutorialScript>& b);

 private:
  // Opens the instruction panel whose closing runs the lesson.
  void ShowLessonPanel(const std::string& title, const std::string& desc,
                       void (UseToolsTutorialScript::*lesson)());
};
