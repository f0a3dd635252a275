/*
 * Turns a runtime type name into readable text by demangling it, then cutting the qualifiers.
 */
#include "game/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // A failed demangle falls back to the raw name.
  const std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // The name after the last "::" that is not inside template arguments or parentheses.
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i + 1 < full.size(); ++i) {
    const char c = full[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // For "game::Box<game::Item>" start stops at 6, giving "Box<game::Item>".
    if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}
