// ContentLoader: reads the content folder (build.json, scenes/NAME.json, templates/NAME.json),
// checks every file against the component registry, and builds scenes and templates into the
// engine. A file is checked completely before anything is built; a file with faults is refused
// with all of its messages and never half built.
//
// A scene file is {"objects": [object, ...]}; a template file holds one root object (either as
// the whole file or as {"objects": [object]}). An object is
//   {"name": "Door", "tag": "Untagged", "layer": "Default", "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "enabled": true, "size": [1, 2, 1], ...}, ...],
//    "children": [object, ...]}
// Keys starting with "//" are comments. Component fields are written as field_codec.h says.
//
// Templates: {"template": "Crate", ...} instantiates templates/Crate.json in place:
//  - the object's own name, tag, layer, active, position, rotation and scale replace the
//    template root's;
//  - each entry of its "components" merges field by field into the root's first component of the
//    same type (a type the root does not have is added);
//  - its "children" are added after the template's own;
//  - "overrides": {"Lid/Handle": {same keys as an object}} applies the same rules to the object
//    at that path below the template root.
// Building creates every object and component first, then sets the fields (each component's in
// the order its class describes them, whatever the file's key order), all before any Awake.
// References ("@A/B") resolve once the whole file is known, so they may point at objects defined
// later. A path resolves within the file that wrote it: in a scene from the scene's root objects
// (template instances included, with their children), in a template from the template's own root
// (its name as the template file gives it). A path step whose name two siblings share is
// ambiguous and refused; siblings sharing a name are otherwise only a warning.
//
// Every file is read within ContentLimits: one scene or template may expand to at most so many
// objects, templates nest so deep and objects so many levels; a file past a limit is refused
// with one message naming the file and the object where it stopped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_limits.h"

namespace platform {

class Engine;
class ComponentRegistry;

// What ValidateAll looked at, and what loads but looks like a mistake.
struct ValidationReport {
  int scenes = 0;
  int templates = 0;
  std::vector<std::string> warnings;
};

// Loads the game's content into one engine: the build list, layers, assets and templates at
// once, and scenes on demand as the engine's scene source. The registry must outlive the engine's
// use of the scenes and templates; the loader itself may go earlier.
class ContentLoader {
 public:
  ContentLoader(Engine& engine, ComponentRegistry& registry, std::string contentDir,
                ContentLimits limits = {});
  ~ContentLoader();
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;

  // Reads build.json: sets the build list, defines the layers, registers the assets and every
  // template that checks out (the others are logged and left out), merges the data folder's
  // settings.json (a broken one is ignored with a warning), and installs the loader as the
  // engine's scene source, which logs each loaded scene's warnings. False, with the faults in
  // error and the engine unchanged, when build.json itself has faults.
  bool LoadBuild(std::string& error);

  // Checks build.json (with the asset files it names), every scene it lists and every template,
  // without changing the engine. Appends one message per fault; true when there was none.
  // report, when given, receives the counts and the warnings (each once).
  bool ValidateAll(std::vector<std::string>& errors, ValidationReport* report = nullptr) const;
  // Checks one scene as loading it would; true when it would load.
  bool ValidateScene(const std::string& name, std::vector<std::string>& errors) const;

  // The faults of the templates LoadBuild left out.
  const std::vector<std::string>& TemplateErrors() const;
  const std::string& ContentDir() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
