// Small steps shared by the player's carrying components (bodies, the bucket and the washer):
// showing controls, dimming, held physics, layers by name and moves towards the player.
#pragma once

#include <string_view>

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"

class SoundManager;

namespace carry {

// How long every carrying move and turn takes, in seconds.
inline constexpr float kMoveTime = 0.5f;
// The opacity of the UI's dark background when a control is pointed out.
inline constexpr float kDimOpacity = 0.35f;

// Shows or hides a control or marker; nothing for an unset reference.
void SetShown(const platform::Ref<platform::Button>& button, bool shown);
void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown);

// Dims the screen with the UI's dark background, or fades it out again; nothing without a UI.
void Dim(platform::Engine& engine, bool dimmed);

// Held: the box collider off and the rigid body kinematic. Set down: the reverse, at rest.
void SetHeld(platform::SceneObject& object, bool held);

// Puts object and all its descendants on the named layer; an unknown name is logged and skipped.
void SetLayerByName(platform::SceneObject* object, std::string_view layerName);

// Moves object (and turns it, when a rotation is given) to a world place, in its parent's space,
// so that the move ends at that place relative to a parent that walks on meanwhile.
platform::Tween MoveInParent(platform::SceneObject& object, const platform::Vector3& worldPosition);
void TurnInParent(platform::SceneObject& object, const platform::Quaternion& worldRotation);

// True while a timed job runs in the working-on-task panel, or the player's hands are busy with
// one on its way there (a body being packed, the bucket's water being changed): the panel runs
// one job at a time, so no other is started meanwhile.
bool BusyWithTimedJob(platform::Engine& engine, const platform::SceneObject& player);

// Plays one of the sound manager's clips once (clip is a member of SoundManager); nothing without
// a sound manager.
void PlaySfx(platform::Engine& engine, const platform::AudioClip* SoundManager::*clip);

}  // namespace carry
