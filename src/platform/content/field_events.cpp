/*
 * Checks JSON call objects against the registered component types and turns them into plans, then
 * turns plans into bindings once objects exist. Parsing a call collects its keys, checks target,
 * component and method, settles the argument, and last requests a slot for the target component.
 * Faults go to the ParseContext, and the early checks carry on past a fault so that one run can
 * report several. Resolving uses the BuildContext to exchange the slot for the component and
 * copies the rest of the plan.
 */
#include "platform/content/field_events.h"

#include <limits>

#include "platform/content/field_readers.h"
#include "platform/content/registry.h"

namespace platform::content_detail {
namespace {

std::string MethodNames(const ClassDesc& d) {
  std::string out;
  for (const MethodDesc& m : d.methods) {
    if (!out.empty()) out += ", ";
    out += m.name;
  }
  return out.empty() ? "none" : out;
}

const char* KindArticle(ArgKind kind) {
  switch (kind) {
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::String:
      return "a string";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::None:
      break;
  }
  return "nothing";
}

// Strict about kinds: the string "5" is no int and 1 is no bool. A whole float such as 2.0 does
// pass for an int, because ReadWhole accepts it. out is assigned only on success.
bool ParseArg(const Json& v, ParseContext& ctx, const MethodDesc& m, CallArg& out) {
  const std::string fault = m.name + " takes " + KindArticle(m.arg) + ", got " + JsonExcerpt(v);
  switch (m.arg) {
    case ArgKind::Int: {
      std::int64_t i = 0;
      // The full int range is tested before the method's own limits, so 3000000000 gets the
      // general message and the cast below cannot overflow.
      if (!ReadWhole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i)) {
        ctx.Error(fault);
        return false;
      }
      if (i < m.minInt || i > m.maxInt) {
        ctx.Error(m.name + " takes an int in " + std::to_string(m.minInt) + ".." +
                  std::to_string(m.maxInt) + ", got " + JsonExcerpt(v));
        return false;
      }
      out = static_cast<int>(i);
      return true;
    }
    case ArgKind::Float: {
      float f = 0;
      if (!ReadFloat(v, f)) {
        ctx.Error(fault);
        return false;
      }
      out = f;
      return true;
    }
    case ArgKind::String:
      if (!v.is_string()) {
        ctx.Error(fault);
        return false;
      }
      out = v.get<std::string>();
      return true;
    case ArgKind::Bool:
      if (!v.is_boolean()) {
        ctx.Error(fault);
        return false;
      }
      out = v.get<bool>();
      return true;
    case ArgKind::None:
      break;
  }
  // Reached for ArgKind::None, which ReadCallArg settles itself before it would call here.
  ctx.Error(m.name + " takes no argument, got " + JsonExcerpt(v));
  return false;
}

// The members of a call object, before they are checked.
struct CallKeys {
  // Null means the key was not written; a written JSON null is a non-null pointer to a null value.
  // The pointers lead into the parsed object, which must outlive them.
  const Json* target = nullptr;
  const Json* component = nullptr;
  const Json* method = nullptr;
  const Json* arg = nullptr;
};

bool ReadCallKeys(const Json& v, ParseContext& ctx, CallKeys& keys) {
  bool ok = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& k = it.key();
    if (k == "target") {
      keys.target = &it.value();
    } else if (k == "component") {
      keys.component = &it.value();
    } else if (k == "method") {
      keys.method = &it.value();
    } else if (k == "arg") {
      keys.arg = &it.value();
    } else if (!IsComment(k)) {
      ParseContext::FieldPart part(ctx, "." + k);
      ctx.Error("unknown key of a call (target, component, method, arg)");
      ok = false;
    }
  }
  return ok;
}

bool ReadCallTarget(const Json* target, ParseContext& ctx, std::string& path) {
  ParseContext::FieldPart part(ctx, ".target");
  if (!target || !target->is_string()) {
    ctx.Error("a call names its target object \"@Path/To/Object\"");
    return false;
  }
  return ReadPath(target->get<std::string>(), ctx, path);
}

const ComponentType* ReadCallComponent(const Json* component, ParseContext& ctx) {
  ParseContext::FieldPart part(ctx, ".component");
  if (!component || !component->is_string()) {
    ctx.Error("a call names the component type of its target");
    return nullptr;
  }
  const ComponentType* type = ctx.Registry().FindType(component->get<std::string>());
  if (!type) ctx.Error("unknown component type " + Quoted(component->get<std::string>()));
  return type;
}

const MethodDesc* ReadCallMethod(const Json* method, const ComponentType* type, ParseContext& ctx) {
  ParseContext::FieldPart part(ctx, ".method");
  if (!method || !method->is_string()) {
    ctx.Error("a call names its method");
    return nullptr;
  }
  // Without a type there is nothing to search, and ReadCallComponent has already reported why, so
  // no second error is added.
  if (!type) return nullptr;
  const MethodDesc* m = type->desc->FindMethod(method->get<std::string>());
  if (!m) {
    ctx.Error(type->name + " has no bindable method " + Quoted(method->get<std::string>()) +
              " (methods: " + MethodNames(*type->desc) + ")");
  }
  return m;
}

// The fixed argument of the call, or (with none written) the event's own value when the method
// takes what the event passes.
bool ReadCallArg(const Json* arg, const MethodDesc& m, ArgKind eventArg, ParseContext& ctx,
                 BindingPlan& out) {
  ParseContext::FieldPart part(ctx, ".arg");
  // "arg": null counts as no argument written.
  const bool hasArg = arg && !arg->is_null();
  if (m.arg == ArgKind::None) {
    if (hasArg) {
      ctx.Error(m.name + " takes no argument, got " + JsonExcerpt(*arg));
      return false;
    }
  } else if (hasArg) {
    if (!ParseArg(*arg, ctx, m, out.arg)) return false;
  } else if (eventArg == m.arg) {
    // The kinds must match exactly: a float event feeds a method taking a float, but an int method
    // on the same event needs a written argument. arg stays at its default, since the value
    // arrives when the event fires.
    out.dynamic = true;
  } else {
    ctx.Error(m.name + " needs an argument (" + ArgKindName(m.arg) + ")");
    return false;
  }
  return true;
}

}  // namespace

bool ParseBinding(const Json& v, ParseContext& ctx, ArgKind eventArg, BindingPlan& out) {
  if (!v.is_object()) {
    ctx.Error(
        "a call is written {\"target\": \"@Path\", \"component\": \"Type\", \"method\": "
        "\"Name\", \"arg\": value}, got " +
        JsonExcerpt(v));
    return false;
  }
  CallKeys keys;
  bool ok = ReadCallKeys(v, ctx, keys);
  std::string path;
  // The call stands left of && so that the target is checked even after an unknown key.
  ok = ReadCallTarget(keys.target, ctx, path) && ok;
  const ComponentType* type = ReadCallComponent(keys.component, ctx);
  const MethodDesc* m = ReadCallMethod(keys.method, type, ctx);
  if (!ok || !type || !m) return false;
  // Reset before ReadCallArg, which fills in arg and dynamic; resetting later would lose them.
  out = BindingPlan{};
  out.component = type->name;
  out.method = m->name;
  if (!ReadCallArg(keys.arg, *m, eventArg, ctx, out)) return false;
  ComponentWant want;
  want.label = type->name;
  // Requested last, so a call with any fault leaves no component request behind.
  out.slot = ctx.RequestComponent(std::move(path), type->name, std::move(want));
  // cast and call are captured by value, so the plan does not hold on to the ComponentType. A null
  // result from cast skips the call.
  out.call = [cast = type->cast, call = m->call](Component& c, const CallArg& a) {
    if (void* self = cast(&c)) call(self, a);
  };
  return true;
}

// An empty list is valid and gives no bindings. On failure out still holds the calls that parsed,
// so callers must go by the result.
bool ParseBindings(const Json& v, ParseContext& ctx, ArgKind eventArg,
                   std::vector<BindingPlan>& out) {
  if (!v.is_array()) {
    ctx.Error("expected a list of calls, got " + JsonExcerpt(v));
    return false;
  }
  bool ok = true;
  out.clear();
  for (std::size_t i = 0; i < v.size(); ++i) {
    ParseContext::FieldPart part(ctx, i);
    BindingPlan p;
    if (ParseBinding(v[i], ctx, eventArg, p)) {
      out.push_back(std::move(p));
    } else {
      ok = false;
    }
  }
  return ok;
}

// dynamic has no place in EventBinding: the signal codec hands it to Bind separately. The signal
// and action list codecs test target before they use the binding.
EventBinding ResolveBinding(const BindingPlan& plan, BuildContext& ctx) {
  EventBinding b;
  b.target = ctx.ComponentAt(plan.slot);
  b.component = plan.component;
  b.method = plan.method;
  b.arg = plan.arg;
  b.call = plan.call;
  return b;
}

}  // namespace platform::content_detail
