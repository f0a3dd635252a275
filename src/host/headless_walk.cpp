// The runner's walk_to step: the player walks to an object as a player would, turning toward
// each point of a planned walk and pushing the walking stick forward, until the object is in
// clear view within reach; then it looks at it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/headless_runner.h"
#include "host/walk_planner.h"
#include "platform/engine.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace crew {

using platform::Vector3;

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
// A waypoint counts as reached this near (horizontally).
constexpr float kArrive = 0.15f;
// The last one, where the view is, is walked to closer: a view through a doorway can be narrow.
constexpr float kArriveLast = 0.04f;
// The walk must shorten by this much within kStuckSeconds, or the player is stuck.
constexpr float kProgress = 0.05f;
constexpr double kStuckSeconds = 3.0;
// The walk is planned to a spot a little nearer than the reach asked for, so that the player,
// who stops within kArrive of it, still has the object within reach.
constexpr float kReachMargin = 0.3f;
// Plans made again from where the player stands when a walk ended without a clear view.
constexpr int kReplans = 4;
// Times a stuck walk is planned again around the spot it ran into, after a step back.
constexpr int kUnsticks = 4;
// The spot ahead of a stuck player that the new plan keeps clear of, and how far.
constexpr float kStuckAhead = 0.35f;
constexpr float kStuckRadius = 0.15f;
constexpr double kBackOffSeconds = 0.3;

float Slack(float within) {
  return std::min(within * 0.5f, kReachMargin);
}

float Flat(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The points of a planned walk and the one the player heads for.
struct Walk {
  WalkRoute route;
  std::size_t next = 0;

  // Skips the points already reached; false when none is left.
  bool Advance(const Vector3& feet) {
    while (next < route.waypoints.size() &&
           Flat(feet, route.waypoints[next]) <=
               (next + 1 == route.waypoints.size() ? kArriveLast : kArrive))
      ++next;
    return next < route.waypoints.size();
  }
  // The length of the walk still ahead of feet.
  float Left(const Vector3& feet) const {
    if (next >= route.waypoints.size()) return 0.0f;
    float left = Flat(feet, route.waypoints[next]);
    for (std::size_t i = next + 1; i < route.waypoints.size(); ++i)
      left += Flat(route.waypoints[i - 1], route.waypoints[i]);
    return left;
  }
};

}  // namespace

bool HeadlessRunner::RunWalkTo(const ScriptStep& step, std::string& error) {
  platform::SceneObject* target = ActiveObject(step.target, error);
  if (!target) return false;
  const std::string name = "'" + step.target + "'";
  std::optional<WalkPlanner> planner = WalkPlanner::ForPlayer(engine_, error);
  if (!planner) return false;
  auto* fpc = engine_.FindObjectOfType<platform::FirstPersonController>();
  platform::SceneObject& body = fpc->Object();
  const platform::SceneObject* eye = fpc->cameraObject.Get();
  if (eye == nullptr) {
    const platform::Camera* cam = platform::Camera::Main(engine_);
    eye = cam != nullptr ? &cam->Object() : &body;
  }
  const float eyeHeight = planner->Shape().eyeHeight;
  const auto feet = [&] { return eye->Position() - Vector3(0, eyeHeight, 0); };
  const auto inView = [&] {
    return planner->ClearView(eye->Position(), *target, step.within).has_value();
  };

  platform::Input& input = engine_.GetInput();
  // The stick is let go in a frame of its own, as the walk step does.
  const auto stop = [&] {
    input.SetJoystick(platform::Vector2(0, 0));
    RunFrames(1);
  };
  const long stuckFrames = FramesForSeconds(kStuckSeconds, dt_);
  Walk walk;
  bool planned = false;
  int replans = 0;
  std::vector<Vector3> stuckAt;  // spots the new plans keep clear of
  int unsticks = 0;
  float best = 0.0f;
  long lastGain = 0;
  for (long frame = 0; !inView(); ++frame) {
    if (!planned || !walk.Advance(feet())) {
      if (planned && ++replans > kReplans) {
        stop();
        error = "the player walked to the planned spot but has no clear view of " + name;
        return false;
      }
      // A spot whose view the player did not get is not planned for again.
      if (planned && !walk.route.waypoints.empty()) stuckAt.push_back(walk.route.waypoints.back());
      planner = WalkPlanner::ForPlayer(engine_, error);
      if (planner) {
        for (const Vector3& spot : stuckAt) planner->Block(spot, kStuckRadius);
      }
      std::string why;
      auto route =
          planner ? planner->RouteTo(*target, step.within, why, Slack(step.within)) : std::nullopt;
      if (!route) {
        stop();
        error = "cannot walk to " + name + ": " + (planner ? why : error);
        return false;
      }
      walk = Walk{std::move(*route), 0};
      walk.Advance(feet());
      planned = true;
      best = walk.Left(feet());
      lastGain = frame;
    }
    if (frame >= step.frames) {
      stop();
      error = name + " was not reached within the step's " +
              Metres(static_cast<float>(frame * dt_)) + " s (" + Metres(walk.Left(feet())) +
              " m of the walk left)";
      return false;
    }
    // Turn toward the next point and walk; slow down on the last stretch so as not to overshoot.
    const Vector3 to = walk.route.waypoints[walk.next] - feet();
    body.SetEulerAngles(Vector3(0, std::atan2(to.x, to.z) * kRadToDeg, 0));
    const float perFrame = fpc->walkingSpeed * static_cast<float>(dt_);
    const float distance = std::hypot(to.x, to.z);
    input.SetJoystick(
        platform::Vector2(0, perFrame > 0 && walk.next + 1 == walk.route.waypoints.size()
                                 ? std::min(1.0f, distance / perFrame)
                                 : 1.0f));
    RunFrames(1);
    if (QuitRequested()) return true;
    if (!target->ActiveInHierarchy()) {
      stop();
      error = name + " became inactive while the player walked to it";
      return false;
    }
    const float left = walk.Left(feet());
    if (left < best - kProgress) {
      best = left;
      lastGain = frame;
    } else if (frame - lastGain >= stuckFrames && unsticks++ < kUnsticks) {
      // Something the grid saw as open holds the player: step back and plan around it.
      const Vector3 ahead = walk.route.waypoints[walk.next] - feet();
      const float length = std::max(std::hypot(ahead.x, ahead.z), 1e-3f);
      stuckAt.push_back(feet() + Vector3(ahead.x, 0, ahead.z) * (kStuckAhead / length));
      input.SetJoystick(platform::Vector2(0, -1));
      RunFrames(std::max(1L, FramesForSeconds(kBackOffSeconds, dt_)));
      stop();
      planned = false;
    } else if (frame - lastGain >= stuckFrames) {
      stop();
      const Vector3 at = feet();
      error = "the player made no progress toward " + name + " for " + Metres(kStuckSeconds) +
              " s (stuck at " + Metres(at.x) + ", " + Metres(at.z) + " with " + Metres(left) +
              " m of the walk left)";
      return false;
    }
  }
  stop();
  if (!AimAt(WalkPlanner::AimPoint(*target, eye->Position()), error)) return false;
  RunFrames(1);
  return true;
}

}  // namespace crew
