/*
 * Turns content files into compiled plans and hands the engine closures that build objects from
 * them. LoadBuild parses build.json, applies it to the engine, compiles the templates and then
 * installs Source, so scenes are compiled on request against the build info and the set of broken
 * templates stored at that point. ValidateScene and ValidateAll run the same compile steps but
 * collect messages and register nothing. The shared state sits in one Impl, which both the loader
 * and the installed scene source own.
 */
#include "platform/content/scene_loader.h"

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/app/settings.h"
#include "platform/content/build_catalog.h"
#include "platform/content/content_compiler.h"
#include "platform/content/content_files.h"
#include "platform/content/content_plan.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/files.h"

namespace platform {
namespace {

using content_detail::BuildCatalog;
using content_detail::BuildInfo;
using content_detail::BuildPlan;
using content_detail::ContentCompiler;

// The separator goes in once out holds text, so "a" and "b" become two lines with no trailing
// newline, and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

// Appends the messages of from that are not in seen yet.
void AppendNew(std::vector<std::string>& from, std::set<std::string>& seen,
               std::vector<std::string>& to) {
  for (std::string& m : from) {
    // The set takes its own copy before m is moved, so its entry stays intact. The strings left in
    // from are moved-out and must not be read afterwards.
    if (seen.insert(m).second) to.push_back(std::move(m));
  }
}

Template MakeTemplate(const std::string& name, std::shared_ptr<ContentPlan> plan) {
  return Template{name, [plan = std::move(plan), name](SceneObject& root) {
                    // Engine::Instantiate runs this inside Construct, which reaches EndConstruct
                    // after the build returns. An exception passing through would leave
                    // constructDepth_ raised, and objects created later would stay asleep.
                    try {
                      BuildPlan(*plan, root.GetEngine(), &root);
                    } catch (const std::exception& ex) {
                      root.GetEngine().GetLog().Error("Template '" + name +
                                                      "' failed while building: " + ex.what());
                    }
                  }};
}

}  // namespace

// --- the loader ----------------------------------------------------------------------------------

struct ContentLoader::Impl {
  // Trailing slashes are cut, so "content//" becomes "content", while a lone "/" is kept.
  Impl(Engine& e, ComponentRegistry& r, std::string d, ContentLimits l)
      : engine(e), registry(r), dir(std::move(d)), limits(l) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  }

  Engine& engine;
  ComponentRegistry& registry;
  std::string dir;
  ContentLimits limits;
  // Holds defaults until LoadBuild stores a parsed build; Source and RegisterTemplates compile
  // against it.
  BuildInfo build;
  // Tells ValidateScene whether build and brokenTemplates can be used or must be worked out from
  // the files.
  bool loaded = false;
  // Filled by RegisterTemplates and then passed to the scene compiles in Source, so both agree on
  // which templates are left out.
  std::set<std::string> brokenTemplates;
  std::vector<std::string> templateErrors;

  // Compiles every template against info; broken ones (and those naming them) are left out.
  std::map<std::string, std::shared_ptr<ContentPlan>> CompileTemplates(
      const BuildInfo& info, std::set<std::string>& broken, std::vector<std::string>& errors,
      std::vector<std::string>* warnings = nullptr) const {
    std::map<std::string, std::shared_ptr<ContentPlan>> plans;
    // Messages are kept per template across passes, because a broken template is not compiled
    // again and could not report its faults later.
    std::map<std::string, std::vector<std::string>> faults;
    std::map<std::string, std::vector<std::string>> notes;
    const std::vector<std::string> names = content_detail::ListTemplates(dir);
    // A template naming a broken one breaks too; repeat until nothing changes.
    for (std::size_t round = 0; round <= names.size(); ++round) {
      // A pass that changes something adds at least one name to broken. With three templates at
      // most three passes can do so and a fourth finds nothing new, hence the inclusive loop
      // bound.
      bool changed = false;
      // A plan from the last pass may rest on a template that has broken since. If A compiled
      // before B was found broken, this pass compiles A again with B in the set.
      plans.clear();
      for (const std::string& name : names) {
        if (broken.count(name)) continue;
        BuildCatalog catalog(engine, info, dir, broken);
        ContentCompiler c(dir, registry, catalog, limits);
        if (auto plan = c.CompileTemplate(name)) {
          plans[name] = std::move(plan);
          notes[name] = c.Warnings();
        } else {
          broken.insert(name);
          faults[name] = c.Errors();
          changed = true;
        }
      }
      if (!changed) break;
    }
    // Messages come out in the order of names, whichever pass produced them. A template that
    // compiled in one pass and broke in a later one still has notes, so the check on broken drops
    // them.
    for (const std::string& name : names) {
      for (const std::string& e : faults[name]) errors.push_back(e);
      if (!warnings || broken.count(name)) continue;
      for (const std::string& w : notes[name]) warnings->push_back(w);
    }
    return plans;
  }

  std::shared_ptr<ContentPlan> CompileScene(const BuildInfo& info,
                                            const std::set<std::string>& broken,
                                            const std::string& name,
                                            std::vector<std::string>& errors,
                                            std::vector<std::string>* warnings = nullptr) const {
    BuildCatalog catalog(engine, info, dir, broken);
    ContentCompiler c(dir, registry, catalog, limits);
    auto plan = c.CompileScene(name);
    // Appended to what the caller already has. Source judges success by the plan, ValidateScene by
    // whether this list grew.
    for (const std::string& e : c.Errors()) errors.push_back(e);
    if (warnings) {
      for (const std::string& w : c.Warnings()) warnings->push_back(w);
    }
    return plan;
  }

  std::optional<SceneBuild> Source(const std::string& name, std::string& error) {
    try {
      std::vector<std::string> errors;
      std::vector<std::string> warnings;
      std::shared_ptr<ContentPlan> plan =
          CompileScene(build, brokenTemplates, name, errors, &warnings);
      if (!plan) {
        error = Join(errors);
        return std::nullopt;
      }
      // Reached once the scene has compiled; a refused scene returns its errors alone.
      for (const std::string& w : warnings) engine.GetLog().Warning(w);
      // The closure shares ownership of the plan, so the plan outlives this call. The null root
      // marks a scene, where a template passes its root object.
      return SceneBuild([plan, name](Engine& e) {
        try {
          BuildPlan(*plan, e, nullptr);
        } catch (const std::exception& ex) {
          e.GetLog().Error("Scene '" + name + "' failed while building: " + ex.what());
        }
      });
    } catch (const std::exception& ex) {
      error = std::string("scene could not be read: ") + ex.what();
      return std::nullopt;
    }
  }

  // The data folder's settings.json, merged over the content's settings; a file that cannot be
  // used is ignored with a warning that says why (never what it holds).
  void MergeLocalSettings() {
    if (engine.DataFolder().empty()) return;
    const std::string local = engine.DataFolder() + "/settings.json";
    std::string why;
    bool missing = false;
    std::optional<Json> doc = content_detail::ReadJsonAt(local, limits.json, why, &missing);
    // An absent file is no fault and passes without a warning.
    if (missing) return;
    // A file can parse and still be unusable, for example when it holds an array, so that case
    // needs its own reason for the warning below.
    if (doc && !doc->is_object()) why = "it is not a JSON object";
    if (doc && doc->is_object()) {
      engine.GetSettings().Merge(*doc);
      return;
    }
    engine.GetLog().Warning("The settings file " + local + " was ignored: " + why);
  }

  void RegisterTemplates() {
    // CompileTemplates skips names already in the set, so without this a second LoadBuild would
    // not retry a template that was broken the first time. build must be set before this runs.
    brokenTemplates.clear();
    templateErrors.clear();
    std::vector<std::string> warnings;
    auto plans = CompileTemplates(build, brokenTemplates, templateErrors, &warnings);
    for (const std::string& e : templateErrors) engine.GetLog().Error(e);
    for (const std::string& w : warnings) engine.GetLog().Warning(w);
    for (auto& [name, plan] : plans) engine.Templates().Register(MakeTemplate(name, plan));
  }
};

ContentLoader::ContentLoader(Engine& engine, ComponentRegistry& registry, std::string contentDir,
                             ContentLimits limits)
    : impl_(std::make_shared<Impl>(engine, registry, std::move(contentDir), limits)) {}

ContentLoader::~ContentLoader() = default;

const std::string& ContentLoader::ContentDir() const {
  return impl_->dir;
}

const std::vector<std::string>& ContentLoader::TemplateErrors() const {
  return impl_->templateErrors;
}

bool ContentLoader::LoadBuild(std::string& error) {
  try {
    Impl& m = *impl_;
    BuildInfo info;
    std::vector<std::string> errors;
    // Parsing fills a local, so a refused build.json returns before the engine or the stored build
    // is touched.
    if (!content_detail::ParseBuildFile(m.dir, m.engine, m.registry, info, errors, m.limits.json)) {
      error = Join(errors);
      return false;
    }
    Engine& engine = m.engine;
    engine.Scenes().SetBuildList(info.scenes);
    engine.GetSettings().Merge(info.settings);
    m.MergeLocalSettings();
    for (const auto& [index, name] : info.layers) engine.GetLayers().Define(index, name);
    content_detail::RegisterAssets(info, engine);
    // info is moved away here, so its uses must stay above this line, while RegisterTemplates
    // below needs m.build to be filled.
    m.build = std::move(info);
    m.loaded = true;
    m.RegisterTemplates();
    // The source holds its own reference to Impl, so scenes still load after the ContentLoader is
    // gone. Impl itself keeps plain references to the engine and the registry.
    std::shared_ptr<Impl> keep = impl_;
    engine.Scenes().SetSource(
        [keep](const std::string& name, std::string& err) { return keep->Source(name, err); });
    return true;
  } catch (const std::exception& ex) {
    error = std::string("build.json could not be loaded: ") + ex.what();
    return false;
  }
}

bool ContentLoader::ValidateScene(const std::string& name, std::vector<std::string>& errors) const {
  try {
    const Impl& m = *impl_;
    // errors may already hold messages from the caller, so success means that the list did not
    // grow.
    const std::size_t before = errors.size();
    if (m.loaded) {
      m.CompileScene(m.build, m.brokenTemplates, name, errors);
    } else {
      BuildInfo info;
      // The result is not checked: faults land in errors, and the compile goes on with what was
      // read, so the scene's own faults are listed in the same run.
      content_detail::ParseBuildFile(m.dir, m.engine, m.registry, info, errors, m.limits.json);
      std::set<std::string> broken;
      // Faults of templates are dropped here, as the question is about one scene; the set of
      // broken names still goes into its compile.
      std::vector<std::string> ignored;
      m.CompileTemplates(info, broken, ignored);
      m.CompileScene(info, broken, name, errors);
    }
    return errors.size() == before;
  } catch (const std::exception& ex) {
    errors.push_back(std::string("content: ") + ex.what());
    return false;
  }
}

bool ContentLoader::ValidateAll(std::vector<std::string>& errors, ValidationReport* report) const {
  std::vector<std::string> found;
  std::vector<std::string> warnings;
  try {
    const Impl& m = *impl_;
    for (const std::string& p : m.registry.Problems()) found.push_back("registry: " + p);
    BuildInfo info;
    content_detail::ParseBuildFile(m.dir, m.engine, m.registry, info, found, m.limits.json);
    content_detail::CheckAssetFiles(m.dir, info, found);
    std::set<std::string> broken;
    auto plans = m.CompileTemplates(info, broken, found, &warnings);
    int scenes = 0;
    for (const std::string& scene : info.scenes) {
      if (!info.HasSceneFile(scene)) continue;  // reported with build.json
      m.CompileScene(info, broken, scene, found, &warnings);
      // Counts scenes that were checked, with or without faults.
      ++scenes;
    }
    if (report) {
      report->scenes = scenes;
      // No name is in both sets, because the last compile pass skips the broken ones, so the sum
      // is the number of templates checked.
      report->templates = static_cast<int>(plans.size() + broken.size());
    }
  } catch (const std::exception& ex) {
    // Messages found before the exception are kept and still go through the merge below.
    found.push_back(std::string("content: ") + ex.what());
  }
  // A template used by several files reports its faults once.
  std::set<std::string> seen;
  // seen starts empty, so a fault found now counts as a failure even if the caller's list already
  // holds the same text.
  const std::size_t before = errors.size();
  AppendNew(found, seen, errors);
  if (report) {
    std::set<std::string> seenWarnings;
    AppendNew(warnings, seenWarnings, report->warnings);
  }
  return errors.size() == before;
}

}  // namespace platform
