// Camera: the view the world is drawn from, and the conversions between screen and world.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

class Engine;

// What a camera fills its view with before drawing.
enum class CameraClear { SolidColor, Skybox, DepthOnly, Nothing };

// A perspective or orthographic view along the object's forward (+z), with +x to the right and
// +y up. Viewport points run 0..1 from the bottom-left corner ((0.5, 0.5) is the centre); screen
// points are pixels from the bottom-left corner of Engine::GetScreen(); the z of a point is its
// distance from the camera along forward. Rays start at the camera's position (perspective) or
// on the plane through it (orthographic).
class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // cameras draw in increasing depth
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  int cullingMask = -1;  // layer bits drawn (all by default)

  // Width over height: the screen's, unless set.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspectOverride_ = 0.0f; }
  int PixelWidth() const;
  int PixelHeight() const;

  // The first enabled camera on an active object tagged "MainCamera" (creation order), or null.
  static Camera* Main(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

  Ray ViewportPointToRay(Vector2 viewport) const;
  Ray ScreenPointToRay(Vector2 pixels) const;
  Vector3 ViewportToWorldPoint(Vector3 viewportAndDepth) const;
  Vector3 ScreenToWorldPoint(Vector3 pixelsAndDepth) const;
  // The inverses; z is the world point's distance in front of the camera (negative behind it).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 pixels) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // For the GL back end. ViewMatrix maps the world into GL eye space: the camera's local frame
  // with z flipped, so the view looks down -z as GL expects (scale is ignored). ProjectionMatrix
  // is the usual right-handed GL projection (clip z in -w..w). The flip mirrors the world, so
  // triangles wound counter-clockwise in the world reach the screen clockwise: the back end culls
  // with glFrontFace(GL_CW) or winds its meshes the other way.
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

 private:
  // Half the view's width and height at a distance in front of the camera.
  Vector2 HalfExtentAt(float distance) const;

  float aspectOverride_ = 0.0f;  // 0: follow the screen
};

}  // namespace platform
