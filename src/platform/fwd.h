// Declarations of the engine types that headers name by pointer or reference only, so that a
// header includes this instead of the type's own header.
#pragma once

namespace platform {

// scene/
class Engine;
class SceneObject;
class Component;
class SceneManager;
class TemplateLibrary;
struct Template;
template <class T>
class Ref;

// content/
class ComponentRegistry;
template <class T>
class ClassBuilder;

// render/ and ui/
struct Sprite;
struct Texture;
struct AudioClip;
class Camera;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class RectTransform;
class Canvas;

// everything else
class Log;
class Prefs;
class Settings;
class Input;
class AudioSource;
class AudioSystem;
class PhysicsWorld;
class TweenManager;
class Application;

}  // namespace platform
