#!/usr/bin/env python3
"""Writes content/scenes/gameplay.json, the kill-target flow's gameplay scene: five
environments (a beach, a city block grid and three islands) holding the twenty levels,
the four playable animals chosen by the saved "Bike", the level controller and the HUD.

    tools/scenes/make_gameplay_scene.py            # writes the scene
    tools/scenes/make_gameplay_scene.py --bake NAVBAKE   # and bakes the five meshes

Every environment carries its own navigation mesh (content/navmesh/gameplay_<env>.navmesh).
The bake tool bakes only surfaces that are switched on in a scene file, and the scene keeps
every environment switched off until the level controller picks one; so --bake writes one
copy of the scene per environment with only that one switched on, into a temporary folder,
and bakes each. The meshes depend only on an environment's own ground, so the copies bake
exactly the meshes the game loads.

The people's flight points are fixed for every level: (-140, 0, 0), (35, 0, 0),
(-35, 0, -30), (15, 0, -30) and (-100, 0, -30). Every environment's walkable ground holds
all five.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCENE = os.path.join(ROOT, "content", "scenes", "gameplay.json")

FLIGHT_POINTS = [(-140, 0), (35, 0), (-35, -30), (15, -30), (-100, -30)]

# (kill target, environment, objective) by level; the texts are the game's own.
LEVELS = [
    (1, "Beach"), (2, "Beach"), (3, "Beach"), (4, "Beach"), (5, "Beach"), (5, "Beach"),
    (2, "Beach"), (7, "Beach"), (7, "Beach"), (10, "Beach"),
    (2, "CityEnvironment"), (2, "CityEnvironment"), (3, "CityEnvironment"), (4, "CityEnvironment"),
    (5, "CityEnvironment"),
    (2, "Island_1"), (2, "Island_2"), (3, "Island_3"), (4, "Island_2"), (5, "Island_3"),
]
ENVIRONMENTS = ["Beach", "CityEnvironment", "Island_1", "Island_2", "Island_3"]
NAVMESH = {"Beach": "gameplay_beach", "CityEnvironment": "gameplay_city", "Island_1": "gameplay_island1",
           "Island_2": "gameplay_island2", "Island_3": "gameplay_island3"}

# Where the animal starts, facing +z: the same spot in every environment (a street of the
# city, the sand bar between the two islands of Island 2), since the four animals are
# shared by all of them.
START_POSITION = (-45, 0, -15)


def obj(name, position=None, rotation=None, scale=None, tag=None, active=None, components=None, children=None,
        template=None):
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(name, recipe, material, position, rotation=None, scale=None, collider=None):
    comps = [{"class": "MeshFilter", "mesh": "meshes/" + recipe}, {"class": "MeshRenderer", "materials": [material]}]
    if collider:
        comps += collider if isinstance(collider, list) else [collider]  # one component or several
    return obj(name, position, rotation, scale, components=comps)


def box_volume(name, tag, center, size):
    return obj(name, tag=tag, position=[center[0], 0, center[1]],
               components=[{"class": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [size[0], 2, size[1]]}])


def floor(size, center=(0, 0)):
    """Solid ground under everything, so the crocodile stands on land and on the sea bed."""
    return obj("Floor", position=[center[0], 0, center[1]],
               components=[{"class": "BoxCollider", "center": [0, -0.5, 0], "size": [size[0], 1, size[1]]}])


def walkable_boxes(boxes):
    return {"class": "NavMeshSource", "boxes": [{"center": [cx, -0.5, cz], "size": [sx, 1, sz]} for cx, cz, sx, sz in boxes]}


def walkable_ellipses(ellipses, segments=40):
    verts, tris = [], []
    for cx, cz, a, b in ellipses:
        c = len(verts)
        verts.append([cx, 0, cz])
        for i in range(segments):
            t = 2 * math.pi * i / segments
            verts.append([round(cx + a * math.cos(t), 3), 0, round(cz + b * math.sin(t), 3)])
        for i in range(segments):
            p, q = c + 1 + i, c + 1 + (i + 1) % segments
            tris += [c, q, p]  # clockwise seen from above
    return {"class": "NavMeshSource", "vertices": verts, "triangles": tris}


def inside_ellipses(x, z, ellipses, margin=0.92):
    return any(((x - cx) / a) ** 2 + ((z - cz) / b) ** 2 <= margin ** 2 for cx, cz, a, b in ellipses)


# ---------------------------------------------------------------------------------------------
# People

def villager(name, pos, yaw=0):
    return obj(name, pos, [0, yaw, 0], template="Villager")


KILL_COUNT = {"name": "KillCount", "tag": "peoplekill", "components": [{"class": "AIScript_Quarv"}]}


def runner(name, pos, yaw=0, material=None):
    """A person who runs off when the crocodile comes near, and counts as a kill."""
    o = obj(name, pos, [0, yaw, 0], template="Runner", children=[KILL_COUNT])
    if material:
        o["components"] = [{"class": "SkinnedMeshRenderer", "materials": [material]}]
    return o


def walker(level_path, name, route, random=False):
    """A route walker of the kill-target levels: walks its waypoints, senses the crocodile
    through its four volumes and counts itself as a kill when removed. The waypoint volumes
    carry the kinematic body that lets them see the walker, so that people's own volumes,
    on no body, never pair up with each other's in a crowd."""
    first = route[0]
    o = obj(name, [first[0], 0, first[1]], template="Walker",
            components=[{"class": "NpcController", "patrolling": True, "RandomPath": random,
                         "WayPoint": [f"{level_path}/{name}Route/W{i}" for i in range(len(route))]}],
            children=[KILL_COUNT])
    points = obj(name + "Route", children=[
        obj(f"W{i}", [x, 0, z], components=[{"class": "Rigidbody", "isKinematic": True, "useGravity": False},
                                            {"class": "SphereCollider", "isTrigger": True, "radius": 1.2},
                                            {"class": "patrolling"}]) for i, (x, z) in enumerate(route)])
    return [o, points]


def level(env, n, people):
    return obj(f"Level{n}", active=False, children=people)


# ---------------------------------------------------------------------------------------------
# Environments

def beach_env():
    path = "Beach"
    sand = (-30, 25, 300, 170)  # x -180..120, z -60..110
    children = [
        floor((420, 380), (-30, 0)),
        obj("Walkable", components=[walkable_boxes([sand])]),
        mesh("Sand", "cube", "materials/sand", [-30, -0.5, 25], scale=[300, 1, 170]),
        mesh("SeaBed", "cube", "materials/sand", [-30, -0.6, -130], scale=[420, 1, 150]),
        mesh("Sea", "water", "materials/water", [-30, 0.05, -130], scale=[2.1, 1, 0.75]),
        box_volume("Lagoon", "Water", (-30, -130), (420, 140)),
        # All the sand is beach: the crocodile starts on it, so its walking sound may start.
        box_volume("BeachZone", "Beach", sand[:2], sand[2:]),
    ]
    palms = [(-150, 60), (-120, 85), (-90, 55), (-20, 80), (10, 95), (40, 60), (80, 85), (95, 30), (-165, 20),
             (60, -20), (-75, 70), (-5, 45)]
    for i, (x, z) in enumerate(palms):
        children.append(mesh(f"Palm{i}", "palm", "materials/palm", [x, 0, z], [0, (i * 47) % 360, 0]))
    for i, (x, z) in enumerate([(-130, 35), (-60, 90), (25, 25), (70, 5), (-160, -40)]):
        children.append(mesh(f"Rock{i}", "rock", "materials/rock", [x, 0, z], [0, i * 70, 0], [2, 2, 2],
                             {"class": "SphereCollider", "radius": 0.8}))
    for i, (x, z) in enumerate([(-110, 70), (-30, 70), (50, 80)]):
        children.append(mesh(f"Hut{i}", "hut", "materials/hut", [x, 0, z], [0, 180, 0], None,
                             {"class": "BoxCollider", "center": [0, 1.5, 0], "size": [3, 3, 3]}))
    boats = []
    for i, (x0, x1, z) in enumerate([(-150, 40, -85), (60, -120, -110)]):
        route = obj(f"BoatRoute{i}", components=[{"class": "WaypointPath"}],
                    children=[obj("P0", [x0, 0, z]), obj("P1", [x1, 0, z])])
        boat = mesh(f"Boat{i}", "boat", "materials/boat", [x0, 0, z], [0, 90, 0])
        boat["tag"] = "Boats"
        boat["components"] += [{"class": "SphereCollider", "isTrigger": True, "radius": 2.5},
                               {"class": "WaypointMover", "path": f"{path}/{route['name']}", "speed": 3,
                                "loopMode": 2, "rotateToPath": True, "moveOnStart": True},
                               {"class": "stop"}]
        boats += [route, boat]
    children += boats

    levels = []
    lp = lambda n: f"{path}/Levels/Level{n}"
    # 1-3: sunbathers lying about near the start.
    levels.append(level(path, 1, [villager("Sunbather0", (-45, 0, 20)), villager("Sunbather1", (-60, 0, 12))]))
    levels.append(level(path, 2, [villager(f"Sunbather{i}", p) for i, p in enumerate([(-40, 0, 18), (-62, 0, 10), (-30, 0, -5)])]))
    levels.append(level(path, 3, [villager(f"Sunbather{i}", p) for i, p in enumerate([(-42, 0, 20), (-65, 0, 5), (-25, 0, -10), (-80, 0, 25)])]))
    # 4-6: tourists who run for it when the crocodile comes near.
    levels.append(level(path, 4, [runner(f"Tourist{i}", p, i * 60) for i, p in enumerate([(-40, 0, 15), (-70, 0, 5), (-20, 0, -15), (-95, 0, 25), (-5, 0, 30)])]))
    levels.append(level(path, 5, [runner(f"Tourist{i}", p, i * 45) for i, p in enumerate([(-45, 0, 10), (-75, 0, 0), (-25, 0, -20), (-100, 0, 20), (0, 0, 25), (-60, 0, -35)])]))
    levels.append(level(path, 6, [runner(f"Tourist{i}", p, i * 30) for i, p in enumerate([(-35, 0, 15), (-80, 0, 10), (-15, 0, -25), (-110, 0, 5), (10, 0, 20), (-55, 0, -40), (-130, 0, -20)])]))
    # 7: strollers walking the shore.
    l7 = []
    for i, route in enumerate([[(-90, -20), (-10, -20)], [(-120, 10), (-60, 30), (0, 10)], [(-70, -40), (-30, -40), (-50, -10)]]):
        l7 += walker(lp(7), f"Stroller{i}", route, random=len(route) >= 3)
    levels.append(level(path, 7, l7))
    # 8: seven sunbathers in a row up the beach ahead of the start; two more further off.
    l8 = [villager(f"Sunbather{i}", (START_POSITION[0], 0, START_POSITION[2] + 8 + 6 * i)) for i in range(7)]
    l8 += [villager("Sunbather7", (-120, 0, -30)), villager("Sunbather8", (20, 0, -35))]
    levels.append(level(path, 8, l8))
    # 9: a crowd of tourists and strollers.
    l9 = [runner(f"Tourist{i}", p, i * 50) for i, p in enumerate([(-40, 0, 10), (-75, 0, -5), (-20, 0, -20), (-105, 0, 15), (5, 0, 15)])]
    for i, route in enumerate([[(-90, -30), (-20, -30)], [(-130, 20), (-60, 45), (10, 35)], [(-60, -45), (-20, 5), (-100, 5)]]):
        l9 += walker(lp(9), f"Stroller{i}", route, random=i == 1)
    levels.append(level(path, 9, l9))
    # 10: the busiest day of the year.
    l10 = [runner(f"Tourist{i}", (-150 + 18 * i, 0, (i % 3) * 20 - 25), i * 37) for i in range(9)]
    for i, route in enumerate([[(-100, -35), (0, -35)], [(-140, 30), (-50, 50), (20, 30), (-60, 0)], [(-30, -45), (30, -10)]]):
        l10 += walker(lp(10), f"Stroller{i}", route, random=i == 1)
    levels.append(level(path, 10, l10))
    children.append(obj("Levels", children=levels))
    return obj(path, active=False, components=[
        {"class": "SceneRenderSettings", "skybox": "materials/sky_day"},
        {"class": "NavMeshSurface", "bakedData": NAVMESH[path], "collectObjects": 1, "voxelSize": 0.5}], children=children)


CITY_STREETS_X = [-165, -135, -105, -75, -45, -15, 15, 45, 75]  # streets running along z
CITY_STREETS_Z = [-60, -30, 0, 30, 60]                          # streets running along x


def city_env():
    path = "CityEnvironment"
    x0, x1, z0, z1 = -170, 80, -65, 65
    walk = []
    for x in CITY_STREETS_X:
        walk.append((x, 0, 10, z1 - z0))
    for z in CITY_STREETS_Z:
        walk.append(((x0 + x1) / 2, z, x1 - x0, 10))
    children = [
        floor((400, 300), (-45, 0)),
        obj("Walkable", components=[walkable_boxes(walk)]),
        mesh("Asphalt", "cube", "materials/asphalt", [-45, -0.5, 0], scale=[260, 1, 140]),
        # The streets count as dry land the crocodile walks on (it starts there), as a
        # beach does: walking sounds start and a swim in the fountain ends on leaving it.
        box_volume("Pavement", "Beach", (-45, 0), (260, 140)),
    ]
    # Road segments between the crossings (20 m of the 30 m segment); the crossings are
    # plain asphalt, so no kerb runs across a road.
    streets = []
    for x in CITY_STREETS_X:
        for j in range(len(CITY_STREETS_Z) - 1):
            z = (CITY_STREETS_Z[j] + CITY_STREETS_Z[j + 1]) / 2
            streets.append(mesh(f"StreetNS{x}_{j}", "street", "materials/street", [x, 0, z], None, [1, 1, 2 / 3]))
    for z in CITY_STREETS_Z:
        for j in range(len(CITY_STREETS_X) - 1):
            x = (CITY_STREETS_X[j] + CITY_STREETS_X[j + 1]) / 2
            streets.append(mesh(f"StreetEW{z}_{j}", "street", "materials/street", [x, 0, z], [0, 90, 0], [1, 1, 2 / 3]))
    children.append(obj("Streets", children=streets))
    blocks = []
    for i in range(len(CITY_STREETS_X) - 1):
        for j in range(len(CITY_STREETS_Z) - 1):
            cx = (CITY_STREETS_X[i] + CITY_STREETS_X[i + 1]) / 2
            cz = (CITY_STREETS_Z[j] + CITY_STREETS_Z[j + 1]) / 2
            blocks.append(mesh(f"Block{i}_{j}", "city_block", "materials/city", [cx, 0, cz], [0, 90 * ((i + j) % 4), 0],
                               [0.95, 0.6 + 0.15 * ((i * 3 + j) % 4), 0.95],
                               {"class": "BoxCollider", "center": [0, 5, 0], "size": [20, 10, 20]}))
    children.append(obj("Blocks", children=blocks))
    cars = []
    colours = ["car_red", "car_blue", "car_yellow", "car_white"]
    k = 0
    for x in CITY_STREETS_X[::2]:
        for z in (-45, 15, 45):
            cars.append(mesh(f"Car{k}", "car", "materials/" + colours[k % 4], [x + 3.2, 0, z + (k % 3) * 3], [0, 0, 0], None,
                             {"class": "BoxCollider", "center": [0, 0.8, 0], "size": [1.8, 1.6, 4]}))
            k += 1
    for z in CITY_STREETS_Z[1::2]:
        for x in (-150, -90, -20, 60):
            cars.append(mesh(f"Car{k}", "car", "materials/" + colours[k % 4], [x, 0, z - 3.2], [0, 90, 0], None,
                             {"class": "BoxCollider", "center": [0, 0.8, 0], "size": [1.8, 1.6, 4]}))
            k += 1
    children.append(obj("Cars", children=cars))
    # A fountain square where the crocodile can cool off.
    children.append(mesh("Fountain", "water", "materials/water", [-60, 0.08, -15], scale=[0.05, 1, 0.05]))
    children.append(box_volume("FountainWater", "Water", (-60, -15), (8, 8)))

    lp = lambda n: f"{path}/Levels/Level{n}"
    levels = []
    levels.append(level(path, 11, [runner(f"Shopper{i}", p, 90) for i, p in enumerate([(-40, 0, 0), (-75, 0, 30), (-15, 0, -30), (15, 0, 2)])]))
    l12 = [runner("Shopper0", (-30, 0, 0), 90), runner("Shopper1", (-105, 0, 20), 0)]
    l12 += walker(lp(12), "Commuter0", [(-75, -30), (15, -30)])
    l12 += walker(lp(12), "Commuter1", [(-45, 30), (-45, -30)])
    levels.append(level(path, 12, l12))
    l13 = [runner(f"Shopper{i}", p, 90 * i) for i, p in enumerate([(-30, 0, 1), (-45, 0, 25), (15, 0, -25), (-105, 0, 0)])]
    l13 += walker(lp(13), "Commuter0", [(-135, 0), (-15, 0), (-15, 30)], random=True)
    levels.append(level(path, 13, l13))
    l14 = [runner(f"Shopper{i}", p, 45 * i) for i, p in enumerate([(-35, 0, -1), (-75, 0, -25), (15, 0, 30), (45, 0, 0), (-135, 0, 30)])]
    l14 += walker(lp(14), "Commuter0", [(-105, -60), (-105, 60)])
    l14 += walker(lp(14), "Commuter1", [(-15, -60), (-15, 60), (45, 30)], random=True)
    levels.append(level(path, 14, l14))
    l15 = [runner(f"Shopper{i}", p, 30 * i) for i, p in enumerate([(-30, 0, 1), (-60, 0, -30), (0, 0, -30), (45, 0, 10), (-135, 0, -10), (-90, 0, 30)])]
    l15 += walker(lp(15), "Commuter0", [(-165, 0), (75, 0)])
    l15 += walker(lp(15), "Commuter1", [(-75, 60), (-75, -60), (15, -60), (15, 60)])
    l15 += walker(lp(15), "Commuter2", [(-45, -30), (45, -30), (45, 30)], random=True)
    levels.append(level(path, 15, l15))
    children.append(obj("Levels", children=levels))
    return obj(path, active=False, components=[
        {"class": "SceneRenderSettings", "skybox": "materials/sky_evening"},
        {"class": "NavMeshSurface", "bakedData": NAVMESH[path], "collectObjects": 1, "voxelSize": 0.5}], children=children)


def island_env(name, ellipses, bars, sky, lagoon, palms_seed, level_defs, dressing=None):
    """An island environment. `dressing`, when given, is the island's own hand-placed set of
    props (see ISLAND_2_DRESSING) instead of the scattered palms and rocks."""
    path = name
    xs = [cx - a for cx, cz, a, b in ellipses] + [cx + a for cx, cz, a, b in ellipses]
    zs = [cz - b for cx, cz, a, b in ellipses] + [cz + b for cx, cz, a, b in ellipses]
    bx0, bx1, bz0, bz1 = min(xs) - 4, max(xs) + 4, min(zs) - 4, max(zs) + 4
    mx, mz = (bx0 + bx1) / 2, (bz0 + bz1) / 2
    sources = [walkable_ellipses(ellipses)]
    if bars:
        sources.append(walkable_boxes(bars))
    children = [floor((560, 420), (mx, mz))]
    children += [obj(f"Walkable{i}", components=[s]) for i, s in enumerate(sources)]
    children.append(mesh("SeaBed", "cube", "materials/sand", [mx, -1.0, mz], scale=[560, 1, 420]))
    # The sea sits a little below the islands' flat tops, so its waves never wash over them.
    children.append(mesh("Sea", "water", "materials/water", [mx, -0.35, mz], scale=[2.8, 1, 2.1]))
    for i, (cx, cz, a, b) in enumerate(ellipses):
        children.append(mesh(f"Island{i}", "island", "materials/street", [cx, 0.2, cz], scale=[a * 1.02, 1, b * 1.02]))
        children.append(box_volume(f"Shore{i}", "Beach", (cx, cz), (a * 1.6, b * 1.6)))
    for i, (cx, cz, sx, sz) in enumerate(bars or []):
        # Its top just under the islands' rims, so the two sands never flicker into each other.
        children.append(mesh(f"SandBar{i}", "cube", "materials/sand", [cx, -0.28, cz], scale=[sx, 1, sz]))
        children.append(box_volume(f"BarShore{i}", "Beach", (cx, cz), (sx * 1.6, sz * 1.6)))
    # The sea around: a frame of water volumes outside the islands' bounds, and the corners.
    W = 200
    sea = [((bx0 - W / 2), mz, W, bz1 - bz0 + 2 * W), ((bx1 + W / 2), mz, W, bz1 - bz0 + 2 * W),
           (mx, bz0 - W / 2, bx1 - bx0, W), (mx, bz1 + W / 2, bx1 - bx0, W)]
    k = 0
    for cx, cz, sx, sz in sea:
        children.append(box_volume(f"Sea{k}", "Water", (cx, cz), (sx, sz)))
        k += 1
    # Corners of the bounds that lie outside every island are water too.
    for fx in (0.12, 0.88):
        for fz in (0.12, 0.88):
            x = bx0 + (bx1 - bx0) * fx
            z = bz0 + (bz1 - bz0) * fz
            if not inside_ellipses(x, z, ellipses, 1.05):
                children.append(box_volume(f"Sea{k}", "Water", (x, z), ((bx1 - bx0) * 0.2, (bz1 - bz0) * 0.2)))
                k += 1
    if lagoon:
        lx, lz, lr = lagoon
        children.append(mesh("Lagoon", "water", "materials/water", [lx, 0.08, lz], scale=[lr / 100, 1, lr / 100]))
        children.append(box_volume("LagoonWater", "Water", (lx, lz), (lr * 0.8, lr * 0.8)))
    levels = []
    for n, make in level_defs:
        levels.append(level(path, n, make(f"{path}/Levels/Level{n}")))
    if dressing:
        children += dress_island(path, dressing, ellipses, levels)
    # Palms and rocks scattered on the islands, away from the flight points and the start.
    rnd = palms_seed
    placed = 0
    tries = 0
    while not dressing and placed < 22 and tries < 2000:
        tries += 1
        rnd = (rnd * 1103515245 + 12345) % (1 << 31)
        x = bx0 + (rnd % 10000) / 10000 * (bx1 - bx0)
        rnd = (rnd * 1103515245 + 12345) % (1 << 31)
        z = bz0 + (rnd % 10000) / 10000 * (bz1 - bz0)
        if not inside_ellipses(x, z, ellipses, 0.85):
            continue
        if any((x - fx) ** 2 + (z - fz) ** 2 < 12 ** 2 for fx, fz in FLIGHT_POINTS):
            continue
        sx, sz = START_POSITION[0], START_POSITION[2]
        if (x - sx) ** 2 + (z - sz) ** 2 < 15 ** 2:
            continue
        if lagoon and (x - lagoon[0]) ** 2 + (z - lagoon[1]) ** 2 < (lagoon[2] * 0.6) ** 2:
            continue
        if placed % 4 == 3:
            children.append(mesh(f"Rock{placed}", "rock", "materials/rock", [x, 0, z], [0, placed * 33, 0], [2.5, 2.5, 2.5],
                                 {"class": "SphereCollider", "radius": 0.8}))
        else:
            children.append(mesh(f"Palm{placed}", "palm", "materials/palm", [x, 0, z], [0, (placed * 61) % 360, 0]))
        placed += 1
    children.append(obj("Levels", children=levels))
    return obj(path, active=False, components=[
        {"class": "SceneRenderSettings", "skybox": sky},
        {"class": "NavMeshSurface", "bakedData": NAVMESH[path], "collectObjects": 1, "voxelSize": 0.5}], children=children)


# Island 2's own look: a fishing village. Huts on both islands, boats pulled up on the
# sand, palms along the shores the crocodile sees from the start and rocks on the far
# sides. (kind, x, z, yaw). Every prop is solid and cut out of the walkable ground, so
# people fleeing and walking their routes go around it; dress_island refuses a prop that
# stands on a person, a route or a flight point.
ISLAND_2_DRESSING = [
    ("hut", -22, 12, 200), ("hut", -5, 19, 175), ("hut", 12, 17, 160),
    ("hut", -80, 12, 150), ("hut", -97, 20, 185), ("hut", -128, -40, 20),
    ("boat", -42, 5, 35), ("boat", -64, 4, 320), ("boat", 28, 12, 110),
    ("palm", -35, 9, 0), ("palm", -30, 14, 80), ("palm", -14, 16, 140), ("palm", 3, 12, 250),
    ("palm", 22, 10, 30), ("palm", 40, -20, 300), ("palm", 25, -42, 190), ("palm", -15, -45, 70),
    ("palm", -70, 0, 210), ("palm", -88, 18, 120), ("palm", -110, 22, 330), ("palm", -150, 5, 15),
    ("palm", -155, -30, 100), ("palm", -115, -50, 260), ("palm", -75, -40, 45),
    ("rock", -62, -30, 0), ("rock", -150, -12, 70), ("rock", 45, -10, 140), ("rock", -5, -40, 210),
    ("rock", -130, 20, 280),
]

# Room kept free around what the levels need: a person's spot, any leg of a route, a flight
# point and the animals' start.
CLEAR_OF_PERSON, CLEAR_OF_ROUTE, CLEAR_OF_FLIGHT_POINT, CLEAR_OF_START = 8, 5, 10, 12


def prop(kind, name, x, z, yaw):
    if kind == "hut":
        box = {"center": [0, 1.5, 0], "size": [3.4, 3.0, 3.4]}
        return mesh(name, "hut", "materials/hut", [x, 0, z], [0, yaw, 0], None,
                    [{"class": "BoxCollider", **box}, {"class": "NavMeshObstacle", **box}])
    if kind == "boat":
        # Pulled up on the sand, its keel a little in it.
        box = {"center": [0, 0.45, 0], "size": [1.7, 0.9, 4.5]}
        return mesh(name, "boat", "materials/boat", [x, 0.15, z], [0, yaw, 0], None,
                    [{"class": "BoxCollider", **box}, {"class": "NavMeshObstacle", **box}])
    if kind == "palm":
        return mesh(name, "palm", "materials/palm", [x, 0, z], [0, yaw, 0], None,
                    [{"class": "CapsuleCollider", "center": [0.15, 1.5, 0], "radius": 0.3, "height": 3.0, "direction": 1},
                     {"class": "NavMeshObstacle", "center": [0.15, 1.5, 0], "size": [0.6, 3.0, 0.6]}])
    if kind == "rock":
        return mesh(name, "rock", "materials/rock", [x, 0, z], [0, yaw, 0], [2.5, 2.5, 2.5],
                    [{"class": "SphereCollider", "radius": 0.8},
                     {"class": "NavMeshObstacle", "center": [0, 0.35, 0], "size": [1.7, 1.0, 1.5]}])
    raise ValueError(f"unknown prop kind {kind!r}")


def distance_to_segment(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    length2 = ax * ax + az * az
    t = 0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / length2))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def level_ground_use(levels):
    """The spots people stand on and the legs they walk in an environment's levels. A random
    walker may go from any of its waypoints to any other; a patrol loops back to its first."""
    spots, legs = [], []
    for lv in levels:
        routes = {o["name"]: [(w["position"][0], w["position"][2]) for w in o["children"]]
                  for o in lv["children"] if o["name"].endswith("Route")}
        for o in lv["children"]:
            if o["name"].endswith("Route"):
                continue
            spots.append((o["name"], (o["position"][0], o["position"][2])))
            route = routes.get(o["name"] + "Route")
            if not route:
                continue
            npc = next(c for c in o["components"] if c["class"] == "NpcController")
            pairs = ([(a, b) for i, a in enumerate(route) for b in route[i + 1:]] if npc["RandomPath"]
                     else list(zip(route, route[1:] + route[:1])))
            legs += [(o["name"], a, b) for a, b in pairs]
    return spots, legs


def dress_island(path, dressing, ellipses, levels):
    spots, legs = level_ground_use(levels)
    start = (START_POSITION[0], START_POSITION[2])
    out = []
    for i, (kind, x, z, yaw) in enumerate(dressing):
        p = (x, z)
        name = f"{kind.capitalize()}{i}"
        problems = []
        if not inside_ellipses(x, z, ellipses):
            problems.append("is not on an island")
        problems += [f"stands on {who} at {at}" for who, at in spots if math.dist(p, at) < CLEAR_OF_PERSON]
        problems += [f"stands on {who}'s route {a}-{b}" for who, a, b in legs
                     if distance_to_segment(p, a, b) < CLEAR_OF_ROUTE]
        problems += [f"stands on the flight point {f}" for f in FLIGHT_POINTS if math.dist(p, f) < CLEAR_OF_FLIGHT_POINT]
        if math.dist(p, start) < CLEAR_OF_START:
            problems.append("stands on the animals' start")
        if problems:
            raise SystemExit(f"{path}/{name} at {p}: " + "; ".join(problems))
        out.append(prop(kind, name, x, z, yaw))
    return out


def islanders(spots, yaw_step=70):
    return [runner(f"Islander{i}", (x, 0, z), i * yaw_step, "materials/human_lifeguard") for i, (x, z) in enumerate(spots)]


def level16(lp):
    return islanders([(-60, 0), (-100, -20), (-20, -25), (0, 10)]) + walker(lp, "Fisher0", [(-130, -10), (-30, -40)])


def level17(lp):
    return islanders([(-100, -10), (-20, -20), (10, 5)]) + walker(lp, "Fisher0", [(-140, -20), (-70, -15), (0, -20)], True)


def level18(lp):
    return islanders([(-80, -20), (-40, -40), (5, -15), (-120, 10), (-60, 35)]) + walker(lp, "Fisher0", [(-110, -30), (-10, -35)])


def level19(lp):
    people = islanders([(-120, -5), (-90, -35), (-30, -30), (0, -5), (20, -25)])
    people += walker(lp, "Fisher0", [(-140, -15), (-60, -20)])
    people += walker(lp, "Fisher1", [(-40, -25), (30, -10), (-10, 10)], True)
    return people


def level20(lp):
    people = islanders([(-90, -20), (-50, -45), (0, -30), (-130, 15), (-30, 30), (10, 15)])
    people += walker(lp, "Fisher0", [(-120, -30), (-20, -40)])
    people += walker(lp, "Fisher1", [(-100, 25), (-20, 35), (20, -20)], True)
    return people


# ---------------------------------------------------------------------------------------------
# Animals, controller and HUD

# The playable animals by the saved "Bike": templates of their own (content/templates).
ANIMALS = ["SwampCrocodile", "MarshCrocodile", "GhostCrocodile", "OldCrocodile"]


def animals():
    out = []
    (sx, sy, sz), yaw = START_POSITION, 0
    for i, template in enumerate(ANIMALS):
        croc = obj("Crocodile", [sx, sy, sz], [0, yaw, 0], template=template)
        rig = obj("CameraRig", [sx, sy, sz], [0, yaw, 0], components=[
            {"class": "FollowCameraRig", "target": f"Animals/Animal{i}/Crocodile", "offset": [0, 1.5, 0], "damping": 6},
            {"class": "FreeLookCamera", "yawSpeed": 90, "pitchSpeed": 45, "minPitch": -10, "maxPitch": 40}],
            children=[obj("Main Camera", [0, 6, -11], [18, 0, 0], tag="MainCamera", components=[
                {"class": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 400},
                {"class": "AudioListener"}])])
        out.append(obj(f"Animal{i}", active=False, children=[croc, rig]))
    return obj("Animals", children=out)


def rect(anchor, pos, size):
    return {"class": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "sizeDelta": size}, pos


def ui(name, anchor, pos, size, extra, children=None, active=None):
    r, p = rect(anchor, pos, size)
    return obj(name, [p[0], p[1], 0], active=active, components=[r] + extra, children=children)


def text(name, value, size, pos=(0, 0), box=(400, 60), colour=None, anchor=(0.5, 0.5)):
    t = {"class": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter"}
    if colour:
        t["color"] = colour
    return ui(name, list(anchor), pos, list(box), [t])


def button(name, label, pos, calls, size=(300, 70), colour=(0.95, 0.62, 0.12, 1), anchor=(0.5, 0.5)):
    return ui(name, list(anchor), pos, list(size),
              [{"class": "Image", "color": list(colour)}, {"class": "Button", "onClick": calls}],
              [obj("Label", components=[{"class": "Text", "text": label, "fontSize": 30, "alignment": "MiddleCenter"}])])


def gm(op, arg=None):
    c = {"target": "GameManager", "call": "GameManager_Quarv." + op}
    if arg is not None:
        c["arg"] = arg
    return c


def canvas():
    panel = [0.06, 0.16, 0.22, 0.92]
    bite = [{"target": f"Animals/Animal{i}/Crocodile", "call": "Human_Controller1.AttCK"} for i in range(4)]
    children = [
        ui("KillBar", [0, 1], (140, -42), [240, 60], [{"class": "Image", "color": [0.05, 0.1, 0.15, 0.75]}], [
            text("Caption", "LEFT", 22, (-50, 0), (120, 50)),
            text("Kill", "0", 36, (50, 0), (80, 56))]),
        button("PauseButton", "II", (-44, -44), [gm("PauseBtn")], (68, 68), (0.15, 0.3, 0.4, 0.9), (1, 1)),
        obj("PlayerControl", children=[
            ui("Joystick", [0, 0], (180, 180), [250, 250],
               [{"class": "Image", "color": [1, 1, 1, 0.25]},
                {"class": "Joystick", "movementRange": 90, "handle": "Canvas/PlayerControl/Joystick/Knob"}],
               [ui("Knob", [0.5, 0.5], (0, 0), [110, 110], [{"class": "Image", "color": [1, 1, 1, 0.6], "raycastTarget": False}])]),
            button("AttackButton", "BITE", (-170, 170), bite, (160, 160), (0.8, 0.15, 0.1, 0.9), (1, 0))]),
        ui("ObjectivePanel", [0.5, 0.5], (0, 0), [720, 380], [{"class": "Image", "color": panel}], [
            text("Objective", "", 40, (0, 40), (640, 120), [1, 0.85, 0.3, 1]),
            text("Title", "YOUR PREY", 26, (0, 140), (400, 50)),
            # Closing the briefing sets the time scale to 1: a restart from the pause or
            # success panel reloads the scene with the game still stopped.
            button("PlayButton", "HUNT", (0, -120), [gm("SetActiveFalse", "Canvas/ObjectivePanel")], (260, 70))]),
        ui("PausePanel", [0.5, 0.5], (0, 0), [520, 420], [{"class": "Image", "color": panel}], [
            text("Title", "PAUSED", 48, (0, 150)),
            button("ResumeButton", "RESUME", (0, 50), [gm("ResumeBtn")]),
            button("RestartButton", "RESTART", (0, -40), [gm("Restart")]),
            button("HomeButton", "MAIN MENU", (0, -130), [gm("MainMenu")])], active=False),
        ui("SuccessPanel", [0.5, 0.5], (0, 0), [560, 460], [{"class": "Image", "color": panel}], [
            text("Title", "LEVEL COMPLETE", 46, (0, 170), (500, 60), [1, 0.85, 0.3, 1]),
            text("Reward", "+200 COINS", 34, (0, 95), (400, 50)),
            button("NextButton", "NEXT LEVEL", (0, 10), [gm("NextLevel")]),
            button("RestartButton", "PLAY AGAIN", (0, -80), [gm("Restart")]),
            button("HomeButton", "MAIN MENU", (0, -170), [gm("MainMenu")])], active=False),
    ]
    return obj("Canvas", components=[{"class": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
               children=children)


def controller():
    return obj("GameManager", components=[
        {"class": "AudioSource", "clip": "music/gameplay", "loop": True, "playOnAwake": True, "volume": 0.5},
        {"class": "GameManager_Quarv",
         "levels": [f"{env}/Levels/Level{n}" for n, (t, env) in enumerate(LEVELS, start=1)],
         "objectivePanel": "Canvas/ObjectivePanel", "pausePanel": "Canvas/PausePanel",
         "successPanel": "Canvas/SuccessPanel", "Island_1": "Island_1", "Island_2": "Island_2",
         "Island_3": "Island_3", "CityEnvironment": "CityEnvironment", "Beach": "Beach",
         "bgmusic": "GameManager", "killText": "Canvas/KillBar/Kill",
         "Animals": [f"Animals/Animal{i}" for i in range(4)]}])


def scene():
    island1 = island_env("Island_1", [(-55, -15, 125, 60)], None, "materials/sky_day", None, 17,
                         [(16, level16)])
    island2 = island_env("Island_2", [(-110, -15, 58, 45), (0, -15, 55, 40)], [(-52, -15, 20, 14)], "materials/sky_day",
                         None, 29, [(17, level17), (19, level19)], ISLAND_2_DRESSING)
    island3 = island_env("Island_3", [(-55, -10, 125, 62)], None, "materials/sky_sunset", (-60, 22, 16), 43,
                         [(18, level18), (20, level20)])
    objects = [obj("Sun", rotation=[50, -30, 0], components=[
        {"class": "Light", "type": "Directional", "intensity": 1.1, "color": [1, 0.96, 0.88]}])]
    objects += [beach_env(), city_env(), island1, island2, island3, animals(), controller(), canvas()]
    return {"objects": objects}


def dump(value, indent=0):
    """JSON with one component, waypoint or small record per line, so diffs stay readable."""
    pad = "  " * indent
    if isinstance(value, dict):
        flat = json.dumps(value)
        if len(flat) <= 110 or "children" not in value and "components" not in value and len(flat) <= 400:
            return flat
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = json.dumps(value)
        if len(flat) <= 110 or all(not isinstance(v, (dict, list)) for v in value):
            return flat
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def main():
    data = scene()
    with open(SCENE, "w") as f:
        f.write(dump(data) + "\n")
    print("wrote", os.path.relpath(SCENE, ROOT))
    if len(sys.argv) >= 3 and sys.argv[1] == "--bake":
        navbake = sys.argv[2]
        with tempfile.TemporaryDirectory() as tmp:
            for env in ENVIRONMENTS:
                copy = json.loads(json.dumps(data))
                for o in copy["objects"]:
                    if o["name"] == env:
                        o["active"] = True
                path = os.path.join(tmp, f"gameplay_{env}.json")
                with open(path, "w") as f:
                    json.dump(copy, f)
                subprocess.run([navbake, "--out", os.path.join(ROOT, "content", "navmesh"), "--templates",
                                os.path.join(ROOT, "content", "templates"), path], check=True)


if __name__ == "__main__":
    main()
