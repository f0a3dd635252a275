"""What the content loader knows of each component type: its fields and bindable methods, read
from the sources (engine_components.cpp for the engine's types, each game class's Describe).

The generator writes a field only when its class describes it. A field the scene needs whose
class does not describe it yet is written as a comment key ("//PlayerPos"), which the loader
skips, and listed at the end of a run; once the class describes it, the next run writes it for
real. A binding to a method that is not described, or a field of an unknown type, stops the run.
"""

import glob
import os
import re

_ENGINE_BLOCK = re.compile(r'r\.Register<(\w+)>\(\s*"(\w+)"')
# A class's Describe, or a part of it split off into a function of its own (DescribeTools, ...);
# a long class name puts the builder on the next line.
_GAME_BLOCK = re.compile(
    r'void (\w+)::Describe\w*\(\s*platform::ClassBuilder<\w+>& \w+\)\s*\{(.*?)\n\}', re.S)
_FIELD = re.compile(r'\.(?:Field|Property)(?:<[^>]*>)?\("(\w+)"')
_METHOD = re.compile(r'\.Method\("(\w+)"')
_BASE = re.compile(r'\.Base<(?:platform::)?(\w+)>')


class Registry:
    def __init__(self, src_dir):
        self.fields = {}
        self.methods = {}
        self.bases = {}
        self.game = set()
        self._read_engine(os.path.join(src_dir, "platform", "content", "engine_components.cpp"))
        for path in sorted(glob.glob(os.path.join(src_dir, "game", "**", "*.cpp"),
                                     recursive=True)):
            self._read_game(path)
        self.pending = []  # (type, field) written as comments

    def _read_engine(self, path):
        text = open(path, encoding="utf-8").read()
        starts = [(m.start(), m.group(2)) for m in _ENGINE_BLOCK.finditer(text)]
        for i, (pos, name) in enumerate(starts):
            end = starts[i + 1][0] if i + 1 < len(starts) else len(text)
            self._take(name, text[pos:end])

    def _read_game(self, path):
        text = open(path, encoding="utf-8").read()
        for m in _GAME_BLOCK.finditer(text):
            self._take(m.group(1), m.group(2))
            self.game.add(m.group(1))

    def _take(self, name, body):
        self.fields.setdefault(name, set()).update(_FIELD.findall(body))
        self.methods.setdefault(name, set()).update(_METHOD.findall(body))
        for b in _BASE.findall(body):
            self.bases.setdefault(name, []).append(b)

    def _all(self, table, name):
        out = set(table.get(name, ()))
        for b in self.bases.get(name, []):
            out |= self._all(table, b)
        return out

    def has_field(self, type_name, field):
        return field in self._all(self.fields, type_name)

    def has_method(self, type_name, method):
        return method in self._all(self.methods, type_name)

    def known(self, type_name):
        return type_name in self.fields

    # --- filtering the generated components ------------------------------------------------------
    def component(self, comp, where):
        """The component dict as the loader will accept it (see the module comment)."""
        t = comp["type"]
        if not self.known(t):
            raise SystemExit("%s: unknown component type %s" % (where, t))
        out = {}
        for key, value in comp.items():
            if key in ("type", "enabled") or key.startswith("//"):
                out[key] = value
                continue
            self._check_calls(value, where)
            if self.has_field(t, key):
                out[key] = value
            elif t in self.game:
                self.pending.append((t, key))
                out["//" + key] = value
            else:
                raise SystemExit("%s: %s has no field %s" % (where, t, key))
        return out

    def _check_calls(self, value, where):
        if isinstance(value, list):
            for v in value:
                self._check_calls(v, where)
        elif isinstance(value, dict) and "method" in value and "component" in value:
            if not self.has_method(value["component"], value["method"]):
                raise SystemExit("%s: %s has no bindable method %s" %
                                 (where, value["component"], value["method"]))

    def filter_tree(self, obj, where=""):
        """Applies component() to every component of a JSON object tree, overrides included."""
        here = where + "/" + obj.get("name", "?")
        if "components" in obj:
            obj["components"] = [self.component(c, here) for c in obj["components"]]
        for rel, patch in obj.get("overrides", {}).items():
            if "components" in patch:
                patch["components"] = [self.component(c, here + "/" + rel)
                                       for c in patch["components"]]
        for c in obj.get("children", []):
            self.filter_tree(c, here)
        return obj

    def report(self):
        seen = sorted(set(self.pending))
        if seen:
            print("fields written as comments until their class describes them:")
            for t, f in seen:
                print("  %s.%s" % (t, f))
        return seen
