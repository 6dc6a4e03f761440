"""The pieces every scene document is made of: object entries, components,
references to objects, assets and templates, and button calls.

An object entry keeps its keys in the order they are given and leaves out
those given as None, so a generated file reads in the same order as the
code that made it. Positions are in metres, rotations in degrees."""


def obj(name, pos=None, rot=None, scale=None, comps=(), children=(), **extra):
    """An object entry: its name, then the extra properties (id, tag, layer,
    active...), then its transform, components and children."""
    o = {"name": name}
    o.update({k: v for k, v in extra.items() if v is not None})
    t = {}
    if pos is not None: t["position"] = list(pos)
    if rot is not None: t["rotation"] = list(rot)
    if scale is not None: t["scale"] = list(scale)
    if t: o["transform"] = t
    if comps: o["components"] = list(comps)
    if children: o["children"] = list(children)
    return o


def comp(type_, **fields):
    """A component of the registered type type_ with the fields set."""
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def ref(id_, component=None):
    """A reference to the object with that id (or to one of its components)."""
    return {"ref": id_, "component": component} if component else {"ref": id_}


def asset(key, sprite=None):
    """A reference to a catalogue asset (or to one sprite of an atlas)."""
    return {"asset": key, "sprite": sprite} if sprite else {"asset": key}


def call(target, component, method, args=None):
    """One listener of a button's onClick: a method of a component."""
    c = {"target": ref(target, component), "method": method}
    if args is not None: c["args"] = args
    return c


def mesh(shape, material, renderer="MeshRenderer", shadows=True):
    """A renderer drawing a built-in shape (Box, Sphere, Capsule, Cylinder, Cone) in one material."""
    fields = {"mesh": shape, "materials": [asset(material)]}
    if not shadows: fields["castShadows"] = False
    return comp(renderer, **fields)
