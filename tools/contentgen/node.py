"""Scene objects as Python values, written out as the content format's JSON.

A Node is one object of a scene or template file; its path (for "@Path" references) comes from
where it ends up in the tree, so references are computed, never typed. An instance of a template
is a Node with `template` set; `at("Child/Path")` names an object inside it and `override()`
patches one.
"""

import json
import re


class Ref:
    """A reference to an object ("@A/B") or to a component on it ("@A/B:Type")."""

    def __init__(self, target, component=None):
        self.target = target
        self.component = component

    def resolve(self):
        text = "@" + self.target.path()
        return text + ":" + self.component if self.component else text


class Call:
    """One event binding: target object, component type, method and optional argument."""

    _NONE = object()

    def __init__(self, target, component, method, arg=_NONE):
        self.target = target
        self.component = component
        self.method = method
        self.arg = arg

    def resolve(self):
        out = {"target": "@" + self.target.path(), "component": self.component,
               "method": self.method}
        if self.arg is not Call._NONE:
            out["arg"] = self.arg
        return out


class Sub:
    """An object inside a template instance, named by its path below the instance."""

    def __init__(self, owner, rel):
        self.owner = owner
        self.rel = rel

    def path(self):
        return self.owner.path() + "/" + self.rel

    def ref(self, component=None):
        return Ref(self, component)


class Node:
    def __init__(self, name, *, template=None, tag=None, layer=None, active=None, pos=None,
                 rot=None, scale=None, comps=None, children=None):
        if "/" in name:
            raise ValueError("object names have no '/': " + name)
        self.name = name
        self.template = template
        self.tag = tag
        self.layer = layer
        self.active = active
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.comps = list(comps or [])
        self.children = []
        self.overrides = {}
        self.parent = None
        self.comment = None
        for c in children or []:
            self.add(c)

    # --- tree -----------------------------------------------------------------------------------
    def add(self, *children):
        """Adds children in order; returns the last one (handy for chaining)."""
        last = None
        for c in children:
            if c is None:
                continue
            if c.parent is not None:
                raise ValueError(c.name + " already has a parent")
            c.parent = self
            self.children.append(c)
            last = c
        return last

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def ref(self, component=None):
        return Ref(self, component)

    def at(self, rel):
        """An object inside this template instance."""
        if not self.template:
            raise ValueError(self.name + " is not a template instance")
        return Sub(self, rel)

    def override(self, rel, **keys):
        """Patches the object rel inside this instance (keys as for a Node: comps, active, ...)."""
        entry = self.overrides.setdefault(rel, {})
        names = {"pos": "position", "rot": "rotation"}
        for k, v in keys.items():
            if k == "comps":
                entry.setdefault("components", []).extend(v)
            else:
                entry[names.get(k, k)] = v
        return self

    def find(self, rel):
        node = self
        for part in rel.split("/"):
            node = next(c for c in node.children if c.name == part)
        return node

    # --- JSON -----------------------------------------------------------------------------------
    def to_json(self):
        out = {"name": self.name}
        if self.comment:
            out["// note"] = self.comment
        if self.template:
            out["template"] = self.template
        for key, value in (("tag", self.tag), ("layer", self.layer), ("active", self.active),
                           ("position", self.pos), ("rotation", self.rot),
                           ("scale", self.scale)):
            if value is not None:
                out[key] = list(value) if isinstance(value, tuple) else value
        if self.comps:
            out["components"] = [resolve(c) for c in self.comps]
        if self.overrides:
            patched = {}
            for rel, keys in self.overrides.items():
                patched[rel] = {k: (list(v) if isinstance(v, tuple) else resolve(v))
                                for k, v in keys.items()}
            out["overrides"] = patched
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def resolve(value):
    """Turns Refs, Calls and Nodes inside a value into their JSON forms."""
    if isinstance(value, (Ref, Call)):
        return value.resolve()
    if isinstance(value, (Node, Sub)):
        return "@" + value.path()
    if isinstance(value, dict):
        return {k: resolve(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [resolve(v) for v in value]
    if isinstance(value, float):
        return round(value, 4)
    return value


# --- writing ----------------------------------------------------------------------------------------

_SHORT = 96


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dumps(value, indent=0):
    """JSON for people: short values on one line, objects and long lists one entry a line."""
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        flat = _inline(value)
        nested = any(k in value for k in ("children", "components", "overrides", "objects"))
        if len(flat) + len(pad) <= _SHORT and not nested:
            return flat
        parts = ["%s%s: %s" % (inner, json.dumps(k, ensure_ascii=False), dumps(v, indent + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = _inline(value)
        if len(flat) + len(pad) <= _SHORT and not any(isinstance(v, dict) and
                                                        "components" in v for v in value):
            return flat
        parts = [inner + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(parts) + "\n" + pad + "]"
    return _inline(value)


def write_json(path, value):
    text = dumps(value) + "\n"
    json.loads(text)  # never write what does not parse
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def scene_file(objects, note=None):
    out = {}
    if note:
        out["// note"] = note
    out["objects"] = [o.to_json() for o in objects]
    return out


def template_file(root, note=None):
    out = root.to_json()
    if note:
        out = {"// note": note, **out}
    return out


_WORD = re.compile(r"[^A-Za-z0-9]+")


def ident(text):
    """'Lakeside Cabin' -> 'LakesideCabin' (for object names)."""
    return "".join(w[:1].upper() + w[1:] for w in _WORD.split(text) if w)
