// The plain class name of a C++ type, as logs and created objects show it.
#pragma once

#include <string>
#include <typeinfo>

// The class name without namespaces: "FbAnalytics" for game::FbAnalytics, and for a class in an
// anonymous namespace its own name too. Template arguments are kept as written.
std::string ClassNameOf(const std::type_info& type);
