// ObjectExpander: reads a scene or template file and expands it into one tree of objects, with
// every template instantiated in place and its overrides applied, within the content limits.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_limits.h"
#include "platform/content/node_entry.h"
#include "platform/content/parse_context.h"

namespace platform::content_detail {

// Expands one file (reporting its faults to the parse context). Values are kept as written; the
// checker reads them later.
class ObjectExpander {
 public:
  ObjectExpander(std::string dir, const ContentLimits& limits, ParseContext& ctx);

  // scenes/NAME.json or templates/NAME.json into tree; false when the file cannot be used at
  // all (missing, malformed, not a scene or template).
  bool ExpandScene(const std::string& name, NodeTree& tree);
  bool ExpandTemplate(const std::string& name, NodeTree& tree);

  // True once a limit stopped the expansion (one message says which); the tree is incomplete.
  bool Stopped() const { return stopped_; }

 private:
  enum class Mode { Plain, Instance, Patch };

  const Json* LoadDoc(const std::string& file, std::string_view missing,
                      const Location* where = nullptr);
  const Json* TemplateRoot(const std::string& name, const Location& where, std::string& file);

  // One object (a template instance when it names one). instanceName, for a template's root,
  // is the name the instance gives it.
  std::unique_ptr<NodeEntry> Expand(const Json& obj, const std::string& file, int scope,
                                    NodeEntry* parent, const std::string& slot,
                                    const std::string* instanceName = nullptr);
  std::unique_ptr<NodeEntry> Instantiate(const Json& obj, const std::string& file, int scope,
                                         NodeEntry* parent, const std::string& slot);
  void ApplyOverrides(NodeEntry& node, const Json& overrides, const std::string& file, int scope,
                      const std::string& templateName);
  void ApplyName(NodeEntry& node, const Json& obj, const std::string& file, Mode mode);
  void ApplyKeys(NodeEntry& node, const Json& obj, const std::string& file, int scope, Mode mode);
  void AddChildren(NodeEntry& node, const Json& list, const std::string& file, int scope);
  void AddComponents(NodeEntry& node, const Json& list, const std::string& file, int scope,
                     bool merge);

  // Reports the limit that stops the expansion (once) and stops it.
  void Stop(const Location& where, const std::string& message);

  std::string dir_;
  const ContentLimits& limits_;
  ParseContext& ctx_;
  NodeTree* tree_ = nullptr;
  std::string topFile_;  // the scene or template being expanded
  std::map<std::string, std::unique_ptr<Json>> docs_;
  std::set<std::string> badDocs_;
  std::vector<std::string> templateStack_;
  int objects_ = 0;
  bool stopped_ = false;
};

}  // namespace platform::content_detail
