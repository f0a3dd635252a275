// WalkPlanner: routes for the player's capsule over walkable ground, on a grid of square cells
// about the player, found with the physics world's ray and overlap queries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/math.h"

namespace platform {
class Collider;
}  // namespace platform

namespace crew {

// The walker's capsule and eye, as the planner needs them (lengths in metres).
struct WalkerShape {
  float radius = 0.35f;
  float height = 1.8f;       // feet to the top of the head
  float step = 0.3f;         // the highest ledge it steps onto
  float slopeLimit = 45.0f;  // the steepest walkable ground, in degrees
  float eyeHeight = 1.6f;    // the camera above the feet
};

// The grid's size: square cells (small enough that a doorway a shoulder wider than the walker
// always has a cell centre in its passable middle) over a square centred on the walker's feet.
struct WalkGrid {
  float cellSize = 0.125f;
  float extent = 60.0f;  // the square's side
};

// A cell of the grid by column (x) and row (z).
struct WalkCell {
  int x = 0;
  int z = 0;
  bool operator==(const WalkCell&) const = default;
};

// A planned walk: the feet points to walk through (the start cell's first), and what it cost.
struct WalkRoute {
  std::vector<platform::Vector3> waypoints;
  WalkCell goal;
  std::size_t cellsSearched = 0;
};

// Plans walks on one floor level (the one under the walker's feet when it was made). A cell is
// walkable when a ray down from a step above the floor level finds upward-facing ground within a
// step of it, and the capsule standing there, from a step above that ground to its head,
// overlaps no solid collider but the walker's own (what is lower than a step is stepped over).
// Neighbouring walkable cells connect when their grounds differ by at most a step; diagonal moves
// need both side cells walkable. Cells are looked at on first use and remembered, so a planner
// sees the world as it was when it looked: make a new one after things have moved.
class WalkPlanner {
 public:
  // walker: the object whose colliders (its own and its children's) are not obstacles; may be
  // null. feet: the point the grid is centred on and whose height is the floor level.
  WalkPlanner(platform::PhysicsWorld& physics, const platform::SceneObject* walker,
              const WalkerShape& shape, const platform::Vector3& feet, const WalkGrid& grid = {});

  // A planner for the engine's player: the active first-person controller's object with a
  // character controller (its capsule) and its camera (the eye), from where its feet are now.
  // Nothing, with why set, when there is no such player.
  static std::optional<WalkPlanner> ForPlayer(platform::Engine& engine, std::string& why,
                                              const WalkGrid& grid = {});

  const WalkerShape& Shape() const { return shape_; }
  int Columns() const { return side_; }
  // The cell holding the point, or nothing outside the grid.
  std::optional<WalkCell> CellAt(const platform::Vector3& point) const;
  bool Walkable(WalkCell cell);
  // Marks the cells whose centres lie within radius of point (horizontally) as not walkable,
  // whatever they hold: a spot where a walker got stuck although the grid saw it open.
  void Block(const platform::Vector3& point, float radius);
  // The ground point at a walkable cell's centre.
  platform::Vector3 FeetAt(WalkCell cell);
  platform::Vector3 EyeAt(WalkCell cell) {
    return FeetAt(cell) + platform::Vector3(0, shape_.eyeHeight, 0);
  }
  // The walkable cell nearest the grid's centre (within a metre), or nothing.
  std::optional<WalkCell> StartCell();

  // The point a view ray from eye aims at on target: its collider's centre, or for a thin flat
  // collider (a stain) a point just off its face on the eye's side.
  static platform::Vector3 AimPoint(const platform::SceneObject& target,
                                    const platform::Vector3& eye);
  // The distance from eye to target's aim point when it is within reach and the first solid
  // thing a ray from eye toward it meets (the walker's own colliders aside) is target or one of
  // its children; nothing otherwise. A target with no solid collider in the world (one the game
  // has made unhittable for now) is in view when nothing solid lies between.
  std::optional<float> ClearView(const platform::Vector3& eye, const platform::SceneObject& target,
                                 float reach);

  // The shortest walk from the start cell to a cell with a clear view of target within reach
  // (A* over the cells), smoothed with straight shortcuts where the cells between are walkable.
  // Nothing, with why set, when no such cell can be reached. With slack, the goal cell sees
  // target within reach - slack, so that a walker stopping short of it still has it in reach.
  std::optional<WalkRoute> RouteTo(const platform::SceneObject& target, float reach,
                                   std::string& why, float slack = 0.0f);
  // Every cell connected to the start cell (empty when there is none), in the order found.
  const std::vector<WalkCell>& Connected();
  // True when the cell is among Connected().
  bool IsConnected(WalkCell cell);

  // What a view ray from eye toward target meets first (the walker aside): its object's path,
  // or why there is nothing to say.
  std::string FirstInView(const platform::Vector3& eye, const platform::SceneObject& target);

  // Cells looked at so far (each costs a ray and a few overlap tests).
  std::size_t CellsTested() const { return tested_; }

 private:
  enum class State : std::uint8_t { Unknown, Blocked, Open };
  int Index(WalkCell c) const { return c.z * side_ + c.x; }
  bool Inside(WalkCell c) const { return c.x >= 0 && c.z >= 0 && c.x < side_ && c.z < side_; }
  platform::Vector3 CentreOf(WalkCell c) const;
  void Test(WalkCell cell);
  bool CapsuleFree(const platform::Vector3& feet);
  bool IsWalkersOwn(const platform::Collider* collider) const;
  // True when a walker can go from a to the neighbouring cell b.
  bool Step(WalkCell a, WalkCell b);
  // True when every cell the straight line between the centres of a and b crosses is walkable
  // and their grounds never jump by more than a step.
  bool LineClear(WalkCell a, WalkCell b);
  std::vector<WalkCell> Smooth(const std::vector<WalkCell>& cells);

  platform::PhysicsWorld* physics_;
  const platform::SceneObject* walker_;
  WalkerShape shape_;
  WalkGrid grid_;
  platform::Vector3 origin_;  // the corner of cell (0, 0), at the floor level
  int side_ = 0;
  std::vector<State> state_;
  std::vector<float> ground_;
  std::size_t tested_ = 0;
  std::vector<WalkCell> connected_;
  std::vector<std::uint8_t> inConnected_;
  bool floodDone_ = false;
};

}  // namespace crew
