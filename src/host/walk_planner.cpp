/*
 * Lays a square lattice of cells over the world around a starting point and finds walks across it.
 * A cell is probed with physics queries the first time Walkable() is asked about it; the verdict
 * goes into state_ and its ground height into ground_, which the later checks then reuse.
 * RouteTo() runs A* from StartCell() through Step(), accepts a cell once ClearView() succeeds from
 * its eye point, and thins the path with Smooth(). Connected() floods the same cells through the
 * same Step(), so both searches agree on which moves are possible.
 */
#include "host/walk_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "platform/engine.h"
#include "platform/input/first_person_controller.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace crew {

using platform::Vector3;

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A collider this thin (and much thinner than it is wide) is a flat thing such as a stain.
constexpr float kThin = 0.1f;
// How far off a flat collider's face its aim point lies.
constexpr float kOffFace = 0.02f;
// How far past the aim point a view ray goes, so that it meets a face just behind it.
constexpr float kPastAim = 0.3f;
// How far from the grid's centre the start cell may be.
constexpr float kStartSearch = 1.0f;

// Horizontal distance only; height is left out because the grid covers a single floor level.
float Flat(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// True when a look can hit the object: it or a child has a solid collider in the world.
bool Hittable(const platform::SceneObject& target) {
  for (const platform::Collider* c : target.GetComponentsInChildren<platform::Collider>()) {
    if (c->InWorld() && !c->IsTrigger()) return true;
  }
  return false;
}

}  // namespace

WalkPlanner::WalkPlanner(platform::PhysicsWorld& physics, const platform::SceneObject* walker,
                         const WalkerShape& shape, const Vector3& feet, const WalkGrid& grid)
    : physics_(&physics), walker_(walker), shape_(shape), grid_(grid) {
  // At least one cell a side, so the arrays are never empty. The defaults give 60 / 0.125 = 480
  // cells a side.
  side_ = std::max(1, static_cast<int>(std::lround(grid_.extent / grid_.cellSize)));
  const float half = static_cast<float>(side_) * grid_.cellSize * 0.5f;
  // The cells lie on one lattice of the world wherever the walker stands, so that every plan
  // sees a narrow doorway the same way (passable or not) from both sides of it.
  const auto snap = [&](float v) { return std::floor(v / grid_.cellSize) * grid_.cellSize; };
  // Snapping moves the corner down by less than one cell. With cells of 0.125 and 480 a side,
  // feet.x = 1.30 gives -28.70, snapped to -28.75; column 240 then spans 1.25 to 1.375 and holds
  // the feet. The height is not snapped, as it is the floor level that Test() measures from.
  origin_ = Vector3(snap(feet.x - half), feet.y, snap(feet.z - half));
  state_.assign(static_cast<std::size_t>(side_) * side_, State::Unknown);
  ground_.assign(state_.size(), 0.0f);
  inConnected_.assign(state_.size(), 0);
}

std::optional<WalkPlanner> WalkPlanner::ForPlayer(platform::Engine& engine, std::string& why,
                                                  const WalkGrid& grid) {
  auto* fpc = engine.FindObjectOfType<platform::FirstPersonController>();
  auto* cc = fpc != nullptr ? fpc->GetComponent<platform::CharacterController>() : nullptr;
  if (fpc == nullptr || !fpc->IsActiveAndEnabled() || cc == nullptr || !cc->IsActiveAndEnabled()) {
    why =
        "there is no player to walk (an active first-person controller with a character "
        "controller)";
    return std::nullopt;
  }
  const platform::SceneObject& body = fpc->Object();
  WalkerShape shape;
  shape.radius = cc->Radius();
  shape.height = cc->Height();
  shape.step = cc->StepOffset();
  shape.slopeLimit = cc->SlopeLimit();
  // The capsule's centre lies half its height above the feet, wherever the object's own origin is.
  const Vector3 feet = body.Position() + cc->Center() - Vector3(0, cc->Height() * 0.5f, 0);
  const platform::SceneObject* eye = fpc->cameraObject.Get();
  // The eye falls back from the controller's camera to the main camera, and then to the body
  // itself, so an eye height can be worked out in each case.
  if (eye == nullptr) {
    const platform::Camera* cam = platform::Camera::Main(engine);
    eye = cam != nullptr ? &cam->Object() : &body;
  }
  shape.eyeHeight = eye->Position().y - feet.y;
  return WalkPlanner(engine.Physics(), &body, shape, feet, grid);
}

// --- cells ---------------------------------------------------------------------------------------

Vector3 WalkPlanner::CentreOf(WalkCell c) const {
  return origin_ + Vector3((static_cast<float>(c.x) + 0.5f) * grid_.cellSize, 0.0f,
                           (static_cast<float>(c.z) + 0.5f) * grid_.cellSize);
}

std::optional<WalkCell> WalkPlanner::CellAt(const Vector3& point) const {
  // floor, not a plain cast: a cast rounds toward zero, so a point 0.3 cells left of the grid
  // would land in column 0 instead of -1 and pass Inside().
  const WalkCell c{static_cast<int>(std::floor((point.x - origin_.x) / grid_.cellSize)),
                   static_cast<int>(std::floor((point.z - origin_.z) / grid_.cellSize))};
  if (!Inside(c)) return std::nullopt;
  return c;
}

bool WalkPlanner::IsWalkersOwn(const platform::Collider* collider) const {
  // A null collider counts as foreign, and therefore as an obstacle.
  if (walker_ == nullptr || collider == nullptr) return false;
  const platform::SceneObject& o = collider->Object();
  return &o == walker_ || o.IsChildOf(*walker_);
}

bool WalkPlanner::CapsuleFree(const Vector3& feet) {
  // Spheres of the capsule's radius stacked from a step above the ground to the head, close
  // enough that the column between them is nearly as wide as the capsule.
  const float r = shape_.radius;
  // The lowest sphere's underside is exactly one step above the ground, so lower things don't
  // block. The default shape on ground at 0 gives low 0.65 and high 1.45, hence ceil(0.8 / 0.175)
  // = 5 gaps and six spheres 0.16 apart.
  const float low = feet.y + shape_.step + r;
  // A capsule too short for its step and radius would put high below low; it gets a single sphere
  // at low instead, and zero gaps.
  const float high = std::max(low, feet.y + shape_.height - r);
  const int gaps = static_cast<int>(std::ceil((high - low) / (r * 0.5f)));
  for (int i = 0; i <= gaps; ++i) {
    const float y = gaps > 0 ? low + (high - low) * static_cast<float>(i) / gaps : low;
    for (const platform::Collider* c : physics_->OverlapSphere(Vector3(feet.x, y, feet.z), r)) {
      if (!IsWalkersOwn(c)) return false;
    }
  }
  return true;
}

void WalkPlanner::Test(WalkCell cell) {
  const int i = Index(cell);
  ++tested_;
  // Blocked comes first, so that each way out below leaves a verdict and the cell is never probed
  // again. Only the full check turns it to Open.
  state_[i] = State::Blocked;
  const Vector3 c = CentreOf(cell);
  // The ray covers one step above and one below the floor level, with a centimetre to spare at
  // both ends: for a step of 0.3 it runs from +0.31 to -0.31.
  const platform::Ray down{Vector3(c.x, origin_.y + shape_.step + 0.01f, c.z), Vector3(0, -1, 0)};
  // The first hit that isn't the walker's own decides the cell. This relies on the hits coming
  // nearest first.
  for (const platform::RaycastHit& hit : physics_->RaycastAll(down, shape_.step * 2 + 0.02f)) {
    if (IsWalkersOwn(hit.collider)) continue;
    // The normal's y is the cosine of the slope, so a smaller value means steeper ground: a limit
    // of 45 degrees needs about 0.707. The small tolerance lets ground at exactly the limit pass.
    // Ground below a too steep surface is not considered.
    if (hit.normal.y < std::cos(shape_.slopeLimit * kDegToRad) - 1e-4f) return;
    // Stored before the capsule test, so a cell blocked by an obstacle still has its ground
    // height. A cell where no ground was accepted keeps 0.
    ground_[i] = hit.point.y;
    if (CapsuleFree(Vector3(c.x, hit.point.y, c.z))) state_[i] = State::Open;
    return;
  }
}

// Writes the verdict straight into state_, and since Test() runs on Unknown cells only, it sticks
// for the planner's lifetime. A list already built by Connected() is not changed, so block cells
// before asking for it.
void WalkPlanner::Block(const Vector3& point, float radius) {
  const auto centre = CellAt(point);
  if (!centre) return;
  // Rounded up so that the square covers the whole circle: radius 0.3 with cells of 0.125 gives 3,
  // a 7 by 7 square, from which the distance test below picks the round part.
  const int r = static_cast<int>(std::ceil(radius / grid_.cellSize));
  for (int dz = -r; dz <= r; ++dz) {
    for (int dx = -r; dx <= r; ++dx) {
      const WalkCell cell{centre->x + dx, centre->z + dz};
      if (!Inside(cell)) continue;
      const Vector3 c = CentreOf(cell);
      if (std::hypot(c.x - point.x, c.z - point.z) <= radius) state_[Index(cell)] = State::Blocked;
    }
  }
}

bool WalkPlanner::Walkable(WalkCell cell) {
  if (!Inside(cell)) return false;
  if (state_[Index(cell)] == State::Unknown) Test(cell);
  return state_[Index(cell)] == State::Open;
}

Vector3 WalkPlanner::FeetAt(WalkCell cell) {
  // Called for its side effect: ground_ is filled in only once the cell has been tested.
  Walkable(cell);
  Vector3 p = CentreOf(cell);
  p.y = Inside(cell) ? ground_[Index(cell)] : origin_.y;
  return p;
}

std::optional<WalkCell> WalkPlanner::StartCell() {
  const WalkCell centre{side_ / 2, side_ / 2};
  // The search radius in cells, 8 for the default size. Distances below are squared cell counts,
  // which saves the roots.
  const int rings = static_cast<int>(std::ceil(kStartSearch / grid_.cellSize));
  std::optional<WalkCell> best;
  int bestDistance = 0;
  for (int dz = -rings; dz <= rings; ++dz) {
    for (int dx = -rings; dx <= rings; ++dx) {
      const WalkCell c{centre.x + dx, centre.z + dz};
      const int d = dx * dx + dz * dz;
      // Walkable() stands last because it may cost physics queries; cells outside the circle or no
      // nearer than the best are dropped first. Among equally near cells, the first one scanned
      // wins.
      if (d > rings * rings || (best && d >= bestDistance) || !Walkable(c)) continue;
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

// Expects a and b to be neighbours and doesn't check it. The Walkable() calls must come before the
// height comparison, since they are what fills ground_.
bool WalkPlanner::Step(WalkCell a, WalkCell b) {
  if (!Walkable(a) || !Walkable(b)) return false;
  const auto close = [&](WalkCell p, WalkCell q) {
    return std::abs(ground_[Index(p)] - ground_[Index(q)]) <= shape_.step;
  };
  if (!close(a, b)) return false;
  if (a.x == b.x || a.z == b.z) return true;
  // No cutting corners: both cells beside a diagonal move must be walkable too.
  const WalkCell side1{b.x, a.z};
  const WalkCell side2{a.x, b.z};
  return Walkable(side1) && Walkable(side2) && close(a, side1) && close(a, side2);
}

bool WalkPlanner::LineClear(WalkCell a, WalkCell b) {
  // The cells the line between the centres crosses, in order (a grid walk in cell units).
  const int dx = b.x - a.x;
  const int dz = b.z - a.z;
  const int stepX = dx > 0 ? 1 : -1;
  const int stepZ = dz > 0 ? 1 : -1;
  // Positions along the line run from 0 at a to 1 at b, and delta is the share of it that crosses
  // one cell. An axis without movement gets infinity, so its boundary is never the next one.
  const double deltaX = dx != 0 ? 1.0 / std::abs(dx) : kInfinity;
  const double deltaZ = dz != 0 ? 1.0 / std::abs(dz) : kInfinity;
  // The line starts at a cell's centre, so the first boundary is half a cell away. For dx = 2, dz
  // = 1 the x boundaries lie at 0.25 and 0.75 and the z boundary at 0.5: the moves are x, z, x.
  double nextX = deltaX * 0.5;
  double nextZ = deltaZ * 0.5;
  WalkCell at = a;
  // The walk needs at most |dx| + |dz| moves; the guard ends it should rounding ever carry it past
  // b.
  for (int guard = std::abs(dx) + std::abs(dz) + 1; !(at == b) && guard > 0; --guard) {
    WalkCell to = at;
    if (std::abs(nextX - nextZ) < 1e-9) {  // through a corner: a diagonal move
      to.x += stepX;
      to.z += stepZ;
      nextX += deltaX;
      nextZ += deltaZ;
    } else if (nextX < nextZ) {
      to.x += stepX;
      nextX += deltaX;
    } else {
      to.z += stepZ;
      nextZ += deltaZ;
    }
    if (!Step(at, to)) return false;
    at = to;
  }
  return at == b;
}

std::vector<WalkCell> WalkPlanner::Smooth(const std::vector<WalkCell>& cells) {
  std::vector<WalkCell> out;
  if (cells.empty()) return out;
  out.push_back(cells.front());
  std::size_t i = 0;
  while (i + 1 < cells.size()) {
    // The next cell is accepted without a check, because the search already stepped to it. From
    // there the shortcut grows one cell at a time and stops at the first line that isn't clear, so
    // the first and last cells stay in the result.
    std::size_t j = i + 1;
    while (j + 1 < cells.size() && LineClear(cells[i], cells[j + 1])) ++j;
    out.push_back(cells[j]);
    i = j;
  }
  return out;
}

// --- views ---------------------------------------------------------------------------------------

Vector3 WalkPlanner::AimPoint(const platform::SceneObject& target, const Vector3& eye) {
  const auto* collider = target.GetComponent<platform::Collider>();
  if (collider == nullptr || !collider->InWorld()) return target.Position();
  const platform::ColliderShape shape = collider->Shape();
  if (shape.kind != platform::ColliderShape::Kind::Box) return collider->GetBounds().center;
  // Sizes need the absolute scale, as a mirrored object would otherwise get negative ones. The
  // centre offset below keeps the sign, because mirroring moves it to the other side.
  const Vector3 scale = glm::abs(target.LossyScale());
  const Vector3 size = shape.size * scale;
  const Vector3 centre =
      target.Position() + target.Rotation() * (shape.center * target.LossyScale());
  int thin = 0;
  for (int k = 1; k < 3; ++k) {
    if (size[k] < size[thin]) thin = k;
  }
  const float others = std::min(size[(thin + 1) % 3], size[(thin + 2) % 3]);
  // A box of 1 x 0.02 x 0.8 is flat: 0.02 is under 0.1, and four times it is under 0.8. Its aim
  // point lies 0.01 + 0.02 = 0.03 from the centre. A small box of 0.05 x 0.1 x 0.15 is aimed at
  // its centre, since 0.2 is not under 0.1.
  if (!(size[thin] < kThin && size[thin] * 4.0f < others)) return centre;
  Vector3 axis(0, 0, 0);
  axis[thin] = 1.0f;
  Vector3 face = glm::normalize(target.Rotation() * axis);
  // Of the two faces, take the one toward the eye.
  if (glm::dot(eye - centre, face) < 0) face = -face;
  return centre + face * (size[thin] * 0.5f + kOffFace);
}

std::optional<float> WalkPlanner::ClearView(const Vector3& eye, const platform::SceneObject& target,
                                            float reach) {
  const Vector3 aim = AimPoint(target, eye);
  const float distance = glm::length(aim - eye);
  // Written as a negation so that a NaN distance is rejected too.
  if (!(distance <= reach)) return std::nullopt;
  // With the eye on the aim point there is no direction to normalise.
  if (distance < 1e-4f) return distance;
  const platform::Ray ray{eye, (aim - eye) / distance};
  // An object a look cannot hit now (its collider is off) is in view when nothing is in the way.
  const bool hittable = Hittable(target);
  // The ray runs on past the aim point because a flat collider's aim point floats in front of its
  // face; a ray ending there would never touch it.
  for (const platform::RaycastHit& hit : physics_->RaycastAll(ray, distance + kPastAim)) {
    if (IsWalkersOwn(hit.collider)) continue;
    if (hit.object == &target || hit.object->IsChildOf(target)) return distance;
    // What lies at the aim point or behind it hides nothing. At a distance of 2.0, a wall hit at
    // 1.99 leaves the target in view, while one hit at 1.9 covers it.
    if (!hittable && hit.distance >= distance - kOffFace) return distance;
    return std::nullopt;
  }
  if (!hittable) return distance;
  // The ray met nothing foreign, not even the target, although the target could be hit.
  return std::nullopt;
}

std::string WalkPlanner::FirstInView(const Vector3& eye, const platform::SceneObject& target) {
  // Casts the same ray as ClearView(), so the message names the thing that decided there.
  const Vector3 aim = AimPoint(target, eye);
  const float distance = glm::length(aim - eye);
  if (distance < 1e-4f) return "nothing (the eye is at the object)";
  const platform::Ray ray{eye, (aim - eye) / distance};
  for (const platform::RaycastHit& hit : physics_->RaycastAll(ray, distance + kPastAim)) {
    if (!IsWalkersOwn(hit.collider)) return hit.object->Path();
  }
  return "nothing (the object has no collider in the way of the ray)";
}

// --- searches ------------------------------------------------------------------------------------

std::optional<WalkRoute> WalkPlanner::RouteTo(const platform::SceneObject& target, float reach,
                                              std::string& why, float slack) {
  const std::optional<WalkCell> start = StartCell();
  if (!start) {
    why = "the player stands on no walkable ground";
    return std::nullopt;
  }
  // Seen from high above, a stain on the floor gets the aim point over its upper face. Only x and
  // z of this point are used, through Flat().
  const Vector3 goalPoint = AimPoint(target, target.Position() + Vector3(0, 10, 0));
  const float near = reach - slack;
  const std::size_t cells = state_.size();
  std::vector<float> cost(cells, kInfinity);
  // -1 marks a cell without a predecessor, which is how the walk back along the path recognises
  // the start.
  std::vector<int> from(cells, -1);
  std::vector<std::uint8_t> done(cells, 0);
  using Entry = std::pair<float, int>;  // estimate, cell index: ties go to the lower index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  // A lower bound of the moves left, in cells like the costs: 5 m away with near = 2 and cells of
  // 0.125 gives 24. It must not overestimate, or the first goal found might not be the nearest by
  // walking.
  const auto estimate = [&](WalkCell c) {
    return std::max(0.0f, Flat(CentreOf(c), goalPoint) - near) / grid_.cellSize;
  };
  cost[Index(*start)] = 0;
  open.emplace(estimate(*start), Index(*start));
  std::size_t searched = 0;
  std::optional<WalkCell> nearest;  // the reached cell nearest the target, for the message
  float nearestDistance = kInfinity;
  while (!open.empty()) {
    const int i = open.top().second;
    open.pop();
    // A cell is queued again whenever a cheaper way to it turns up; its older entries surface
    // later and are skipped here.
    if (done[i]) continue;
    done[i] = 1;
    ++searched;
    const WalkCell c{i % side_, i / side_};
    const float flat = Flat(CentreOf(c), goalPoint);
    if (flat < nearestDistance) {
      nearest = c;
      nearestDistance = flat;
    }
    // The cheap flat distance spares most far cells the ray. Testing when a cell leaves the queue,
    // not when it enters, is what makes the route the shortest.
    if (flat <= near && ClearView(EyeAt(c), target, near)) {
      std::vector<WalkCell> path;
      for (int k = i; k >= 0; k = from[k]) path.push_back({k % side_, k / side_});
      std::reverse(path.begin(), path.end());
      WalkRoute route;
      for (const WalkCell& w : Smooth(path)) route.waypoints.push_back(FeetAt(w));
      route.goal = c;
      route.cellsSearched = searched;
      return route;
    }
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        const WalkCell n{c.x + dx, c.z + dz};
        // Step() comes last, as it may probe up to four cells.
        if ((dx == 0 && dz == 0) || !Inside(n) || done[Index(n)] || !Step(c, n)) continue;
        const float g = cost[i] + (dx != 0 && dz != 0 ? 1.41421356f : 1.0f);
        if (g >= cost[Index(n)]) continue;
        cost[Index(n)] = g;
        from[Index(n)] = i;
        open.emplace(g + estimate(n), Index(n));
      }
    }
  }
  char within[32];
  std::snprintf(within, sizeof within, "%.3g", reach);
  why = std::string("no walkable way leads to a spot within ") + within +
        " m with a clear view of it (" + std::to_string(searched) + " cells reached)";
  // Even the start cell counts as reached, so the message can say what blocks the look from there.
  if (nearest) {
    const Vector3 eye = EyeAt(*nearest);
    char at[96];
    std::snprintf(at, sizeof at, "(%.2f, %.2f, %.2f), %.1f m away", eye.x, eye.y, eye.z,
                  nearestDistance);
    why += "; from the nearest spot reached, " + std::string(at) + ", a look toward it meets " +
           FirstInView(eye, target);
  }
  return std::nullopt;
}

const std::vector<WalkCell>& WalkPlanner::Connected() {
  if (floodDone_) return connected_;
  // Set before the work, so that an empty result is remembered as well.
  floodDone_ = true;
  const std::optional<WalkCell> start = StartCell();
  if (!start) return connected_;
  connected_.push_back(*start);
  inConnected_[Index(*start)] = 1;
  // The list is its own queue: cells appended below are visited later in this loop, which gives
  // breadth-first order. The size must be read afresh on each round.
  for (std::size_t k = 0; k < connected_.size(); ++k) {
    // Copied, because push_back below may move the list's storage and leave a reference dangling.
    const WalkCell c = connected_[k];
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        const WalkCell n{c.x + dx, c.z + dz};
        if (!Inside(n) || inConnected_[Index(n)] || !Step(c, n)) continue;
        // Marked when added, not when visited, so no cell enters the list twice.
        inConnected_[Index(n)] = 1;
        connected_.push_back(n);
      }
    }
  }
  return connected_;
}

bool WalkPlanner::IsConnected(WalkCell cell) {
  // Makes sure the flood has run; before that, inConnected_ is all zeros.
  Connected();
  return Inside(cell) && inConnected_[Index(cell)] != 0;
}

}  // namespace crew
