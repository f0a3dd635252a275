/*
 * Binds the component classes of the cleaning area to the string names the registry knows them by.
 * One function makes all the bindings and keeps no state of its own. Each class is passed as a
 * template argument, which is why its header is included above.
 */
#include "game/register.h"

#include "game/cleaning/blood_color_selection.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/door_script.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/pick_initial_tools.h"
#include "game/cleaning/pick_object_pos_handler.h"
#include "game/cleaning/save_load_transform.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/tool_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/trash_object_script.h"
#include "game/cleaning/vehicle_script.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "platform/content/registry.h"

// A new component of this area needs both its include and a line here. The name is a plain string
// that the compiler does not compare with the class, so renaming a class leaves its registered
// name as it was until the string is edited too.
void RegisterCleaningArea(platform::ComponentRegistry& registry) {
  registry.Register<BloodColorSelection>("BloodColorSelection");
  registry.Register<BloodStainScript>("BloodStainScript");
  registry.Register<DeadBodyPicker>("DeadBodyPicker");
  registry.Register<DeadBodyScript>("DeadBodyScript");
  registry.Register<DoorScript>("DoorScript");
  registry.Register<MopScript>("MopScript");
  registry.Register<ObjectMover>("ObjectMover");
  registry.Register<PickInitialTools>("PickInitialTools");
  registry.Register<PickObjectPosHandler>("PickObjectPosHandler");
  registry.Register<SaveLoadTransform>("SaveLoadTransform");
  registry.Register<SpongeScript>("SpongeScript");
  registry.Register<ToolScript>("ToolScript");
  registry.Register<TrashController>("TrashController");
  registry.Register<TrashObjectScript>("TrashObjectScript");
  registry.Register<VehicleScript>("VehicleScript");
  registry.Register<WashScript>("WashScript");
  registry.Register<WaterBucketScript>("WaterBucketScript");
}
