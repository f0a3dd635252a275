// MaterialPropertyBlock: named values that override a renderer's material for one object.
#pragma once

#include <map>
#include <string>

#include "platform/math.h"
#include "platform/render/assets.h"

namespace platform {

// Per-object overrides drawn over the renderer's materials: colours ("_Color"), floats
// ("_Transparency") and textures ("_MainTex") by name. A value type: renderers keep a copy.
class MaterialPropertyBlock {
 public:
  void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  void SetTexture(const std::string& name, const Texture* value) { textures_[name] = value; }

  // Missing names read as a clear colour, 0 and null.
  Color GetColor(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  const Texture* GetTexture(const std::string& name) const;
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }

  bool IsEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
  void Clear();

  const std::map<std::string, Color>& Colors() const { return colors_; }
  const std::map<std::string, float>& Floats() const { return floats_; }
  const std::map<std::string, const Texture*>& Textures() const { return textures_; }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, const Texture*> textures_;
};

}  // namespace platform
