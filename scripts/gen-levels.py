#!/usr/bin/env python3
"""Writes the eight city templates, resources/Levels/Level0.json to Level7.json.

Each city is a grid of streets (its own spacing, size and features: a park,
plazas, a diagonal avenue, a turned grid...) with sidewalk blocks that are
filled with buildings of the three sizes. The files it writes are committed
and are what the game loads; rerun it after changing a layout here:

    scripts/gen-levels.py            # writes resources/Levels/
    scripts/gen-levels.py --out DIR  # writes somewhere else

The same seed always gives the same files.
"""

import argparse
import json
import math
import os
import random

STREET_WIDTH = 10.0
# Buildings stand this far in from the edge of their block; the strip in
# between is the sidewalk that pedestrians and rivals walk on.
SIDEWALK = 4.0
# Points keep this far from walls (the game checks half a unit).
WALL_CLEARANCE = 1.0
GAP_BETWEEN_BUILDINGS = 3.5

# Sizes from the look and layout notes: footprint side and height.
SIZES = {
    "Small": (8.0, 7.0),
    "Medium": (11.0, 12.0),
    "Large": (15.0, 20.0),
}
FIRE = {  # minFireScale, maxFireScale, smokeScaleInc
    "Small": (0.7, 1.3, 0.4),
    "Medium": (0.9, 1.7, 0.8),
    "Large": (1.2, 2.3, 1.2),
}
# Soft pastels, none of them near a team colour.
PASTELS = ["#F6D7A7", "#F4C2BC", "#BFE3CC", "#D2C6F0", "#C4DAEC", "#F2E6C2", "#E6CFE0", "#D9E8B8"]


def rotate(x, z, yaw):
    """(x, z) turned by yaw degrees the way the game turns a child object."""
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def facing(dx, dz):
    return math.degrees(math.atan2(dx, dz))


class Rect:
    """An axis-aligned rectangle in the city's own frame (before any turn)."""

    def __init__(self, x0, z0, x1, z1):
        self.x0, self.z0, self.x1, self.z1 = x0, z0, x1, z1

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2

    @property
    def cz(self):
        return (self.z0 + self.z1) / 2

    @property
    def w(self):
        return self.x1 - self.x0

    @property
    def d(self):
        return self.z1 - self.z0

    def inset(self, m):
        return Rect(self.x0 + m, self.z0 + m, self.x1 - m, self.z1 - m)

    def contains(self, x, z, margin=0.0):
        return self.x0 - margin < x < self.x1 + margin and self.z0 - margin < z < self.z1 + margin

    def overlaps(self, o, gap=0.0):
        return not (self.x1 + gap <= o.x0 or o.x1 + gap <= self.x0 or self.z1 + gap <= o.z0 or o.z1 + gap <= self.z0)


class City:
    def __init__(self, seed, ground, lines_x, lines_z, turn=0.0):
        self.rng = random.Random(seed)
        self.ground = ground
        self.lines_x = lines_x  # street centre lines along z, at these x
        self.lines_z = lines_z  # street centre lines along x, at these z
        self.turn = turn  # the whole grid is turned by this yaw
        self.streets, self.areas, self.props, self.buildings = [], [], [], []
        self.enemy_points, self.mobs_points, self.interests_points, self.keys = [], [], [], []
        self.footprints = []  # Rect of each building, in the city frame
        self.blocked = []  # Rects no building may touch (a diagonal avenue)

    # --- streets -------------------------------------------------------------
    def blocks(self):
        """(i, j, Rect) of every block between the grid's streets."""
        h = STREET_WIDTH / 2
        for i in range(len(self.lines_x) - 1):
            for j in range(len(self.lines_z) - 1):
                yield i, j, Rect(self.lines_x[i] + h, self.lines_z[j] + h, self.lines_x[i + 1] - h, self.lines_z[j + 1] - h)

    def lay_streets(self):
        h = STREET_WIDTH / 2
        for x in self.lines_x:
            for z in self.lines_z:
                self.area("Asphalt", x, z, STREET_WIDTH, STREET_WIDTH)
        for x in self.lines_x:
            for z0, z1 in zip(self.lines_z, self.lines_z[1:]):
                self.street((x, z0 + h), (x, z1 - h))
                self.interests_points.append((x, (z0 + z1) / 2))
                self.enemy_points.append((x + self.rng.choice([-2.5, 2.5]), (z0 + z1) / 2))
        for z in self.lines_z:
            for x0, x1 in zip(self.lines_x, self.lines_x[1:]):
                self.street((x0 + h, z), (x1 - h, z))
                self.interests_points.append(((x0 + x1) / 2, z))
                self.enemy_points.append(((x0 + x1) / 2, z + self.rng.choice([-2.5, 2.5])))
        for x in self.lines_x:
            for z in self.lines_z:
                self.enemy_points.append((x, z))

    def street(self, a, b, width=STREET_WIDTH):
        self.streets.append((a, b, width))

    def area(self, kind, cx, cz, w, d):
        self.areas.append((kind, cx, cz, w, d))

    # --- blocks ----------------------------------------------------------------
    def sidewalk_points(self, r, spacing, inset):
        """Points along a block's sidewalk, `inset` in from its edge."""
        s = r.inset(inset)
        pts = []
        for edge in range(4):
            if edge == 0:
                a, b = (s.x0, s.z0), (s.x1, s.z0)
            elif edge == 1:
                a, b = (s.x1, s.z0), (s.x1, s.z1)
            elif edge == 2:
                a, b = (s.x1, s.z1), (s.x0, s.z1)
            else:
                a, b = (s.x0, s.z1), (s.x0, s.z0)
            length = math.dist(a, b)
            n = max(1, int(length // spacing))
            for k in range(n):
                t = (k + 0.5) / n
                pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        return pts

    def free_of_buildings(self, x, z, clearance=WALL_CLEARANCE):
        return not any(f.contains(x, z, clearance) for f in self.footprints)

    def fill_block(self, r, wanted):
        """Buildings around the edge of a block, each facing its street."""
        inner = r.inset(SIDEWALK)
        self.area("Sidewalk", r.cx, r.cz, r.w, r.d)
        placed = 0
        for _ in range(wanted * 40):
            if placed >= wanted:
                break
            kind = self.rng.choices(["Small", "Medium", "Large"], weights=[4, 4, 3])[0]
            side, height = SIZES[kind]
            w = side * self.rng.uniform(0.92, 1.08)
            d = side * self.rng.uniform(0.92, 1.08)
            edge = self.rng.randrange(4)  # the street the building faces
            if edge in (1, 3):
                w, d = d, w
            if w > inner.w or d > inner.d:
                continue
            if edge == 0:
                x, z = self.rng.uniform(inner.x0 + w / 2, inner.x1 - w / 2), inner.z0 + d / 2
            elif edge == 1:
                x, z = inner.x1 - w / 2, self.rng.uniform(inner.z0 + d / 2, inner.z1 - d / 2)
            elif edge == 2:
                x, z = self.rng.uniform(inner.x0 + w / 2, inner.x1 - w / 2), inner.z1 - d / 2
            else:
                x, z = inner.x0 + w / 2, self.rng.uniform(inner.z0 + d / 2, inner.z1 - d / 2)
            foot = Rect(x - w / 2, z - d / 2, x + w / 2, z + d / 2)
            if any(foot.overlaps(f, GAP_BETWEEN_BUILDINGS) for f in self.footprints):
                continue
            if any(foot.overlaps(b, 1.0) for b in self.blocked):
                continue
            self.add_building(kind, foot, height * self.rng.uniform(0.88, 1.12), edge)
            placed += 1
        return placed

    def add_building(self, kind, foot, height, edge):
        self.footprints.append(foot)
        out = [(0, -1), (1, 0), (0, 1), (-1, 0)][edge]  # towards the street it faces
        half_along_out = foot.d / 2 if edge in (0, 2) else foot.w / 2
        half_across = foot.w / 2 if edge in (0, 2) else foot.d / 2
        across = (-out[1], out[0])
        # Rivals spray from the sidewalk in front, facing the building.
        spots = []
        reach = half_along_out + 2.2
        for t in (-0.45, 0.45):
            px = foot.cx + out[0] * reach + across[0] * half_across * t
            pz = foot.cz + out[1] * reach + across[1] * half_across * t
            spots.append((px, pz, facing(-out[0], -out[1])))
        spawn = (foot.cx + out[0] * (half_along_out + 1.5), foot.cz + out[1] * (half_along_out + 1.5),
                 facing(out[0], out[1]))
        self.buildings.append({
            "kind": kind, "foot": foot, "height": height, "spots": spots, "spawn": spawn,
            "color": self.rng.choice(PASTELS), "fireOnStart": False,
        })

    def park(self, r, lawn=True):
        """A park (lawn with trees and benches) or a plaza (paved, lamps and benches)."""
        self.area("Sidewalk", r.cx, r.cz, r.w, r.d)
        inner = r.inset(3.0)
        if lawn:
            self.area("Lawn", r.cx, r.cz, inner.w, inner.d)
        count = int(inner.w * inner.d / 90)
        for _ in range(count):
            x = self.rng.uniform(inner.x0 + 2, inner.x1 - 2)
            z = self.rng.uniform(inner.z0 + 2, inner.z1 - 2)
            if lawn:
                kind = self.rng.choices(["Tree", "Pine", "Bush", "Bench"], weights=[4, 3, 3, 1])[0]
            else:
                kind = self.rng.choices(["Lamp", "Bench", "Bush"], weights=[2, 2, 1])[0]
            self.prop(kind, x, z)
        self.interests_points += [(r.cx, r.cz), (inner.x0 + 3, inner.z0 + 3), (inner.x1 - 3, inner.z1 - 3)]
        self.mobs_points += [(r.cx + 4, r.cz), (r.cx - 4, r.cz), (r.cx, r.cz + 4)]
        self.enemy_points.append((r.cx, r.cz - 5))

    def prop(self, kind, x, z):
        scale = {"Tree": (0.9, 1.4), "Pine": (0.9, 1.5), "Bush": (0.8, 1.2)}.get(kind, (1.0, 1.0))
        self.props.append((kind, x, z, self.rng.choice([0, 90, 180, 270]) + self.rng.uniform(-10, 10),
                           self.rng.uniform(*scale)))

    def plant_backyards(self, r):
        """Trees and bushes in the free middle of a built block."""
        inner = r.inset(SIDEWALK + 1.5)
        if inner.w <= 0 or inner.d <= 0:
            return
        for _ in range(int(inner.w * inner.d / 60)):
            x, z = self.rng.uniform(inner.x0, inner.x1), self.rng.uniform(inner.z0, inner.z1)
            if self.free_of_buildings(x, z, 2.0) and not any(b.contains(x, z, 2.0) for b in self.blocked):
                self.prop(self.rng.choice(["Tree", "Tree", "Pine", "Bush"]), x, z)

    def dress_block_edges(self, r):
        """Lamps and the odd hydrant along the curb of a block."""
        for i, (x, z) in enumerate(self.sidewalk_points(r, 22.0, 0.8)):
            if self.free_of_buildings(x, z, 0.8) and not any(b.contains(x, z) for b in self.blocked):
                self.prop("Hydrant" if i % 5 == 3 else "Lamp", x, z)

    def border_trees(self):
        """Trees on the lawn between the outer streets and the edge of the ground."""
        hx, hz = self.ground[0] / 2, self.ground[1] / 2
        edge = STREET_WIDTH / 2 + 3
        for _ in range(150):
            x, z = self.rng.uniform(-hx + 2, hx - 2), self.rng.uniform(-hz + 2, hz - 2)
            lx, lz = rotate(x, z, -self.turn)
            inside_grid = (self.lines_x[0] - edge < lx < self.lines_x[-1] + edge and
                           self.lines_z[0] - edge < lz < self.lines_z[-1] + edge)
            if not inside_grid:
                self.prop(self.rng.choice(["Tree", "Pine", "Pine", "Bush"]), lx, lz)

    # --- points ----------------------------------------------------------------
    def sidewalk_crowd(self, rects, count):
        candidates = []
        for r in rects:
            candidates += [p for p in self.sidewalk_points(r, 9.0, 2.0) if self.free_of_buildings(*p)]
        self.rng.shuffle(candidates)
        self.mobs_points += candidates[:count]
        for r in rects:  # sidewalk corners are good places to walk to
            for p in [(r.x0 + 2, r.z0 + 2), (r.x1 - 2, r.z1 - 2)]:
                if self.free_of_buildings(*p):
                    self.interests_points.append(p)

    # --- output ----------------------------------------------------------------
    def world(self, x, z):
        wx, wz = rotate(x, z, self.turn)
        return [round(wx, 2), round(wz, 2)]

    def spot(self, x, z, face):
        return {"position": self.world(x, z), "facing": round(face + self.turn, 1)}

    def to_json(self, fires_on_start, enemies, start, key_count):
        candidates = list(range(len(self.buildings)))
        self.rng.shuffle(candidates)
        for k in candidates[: max(fires_on_start + 4, len(self.buildings) * 2 // 5)]:
            self.buildings[k]["fireOnStart"] = True
        keys = self.pick_keys(start, key_count)
        doc = {
            "ground": {"size": list(self.ground)},
            "firesOnStartCount": fires_on_start,
            "enemiesCount": enemies,
            "playerStart": self.spot(start[0], start[1], start[2]),
            "streets": [{"from": self.world(*a), "to": self.world(*b), "width": w} for a, b, w in self.streets],
            "areas": [{"kind": k, "center": self.world(cx, cz), "size": [round(w, 2), round(d, 2)],
                       "rotation": self.turn} for k, cx, cz, w, d in self.areas],
            "props": [{"kind": k, "position": self.world(x, z), "rotation": round(r + self.turn, 1),
                       "scale": round(s, 2)} for k, x, z, r, s in self.props],
            "buildings": [self.building_json(b) for b in self.buildings],
            "pointGroups": {
                "EnemyPoints": [self.world(*p) for p in self.enemy_points],
                "MobsPoints": [self.world(*p) for p in self.mobs_points],
                "InterestsPoints": [self.world(*p) for p in self.interests_points],
            },
            "keys": [self.world(*p) for p in keys],
        }
        return doc

    def building_json(self, b):
        f = b["foot"]
        lo, hi, smoke = FIRE[b["kind"]]
        return {
            "position": self.world(f.cx, f.cz),
            "footprint": [round(f.w, 2), round(f.d, 2)],
            "height": round(b["height"], 2),
            "rotation": self.turn,
            "color": b["color"],
            "buildingType": b["kind"],
            "minFireScale": lo,
            "maxFireScale": hi,
            "smokeScaleInc": smoke,
            "fireOnStart": b["fireOnStart"],
            "enemyPoints": [self.spot(x, z, face) for x, z, face in b["spots"]],
            "spawnPoint": self.spot(*b["spawn"]),
        }

    def pick_keys(self, start, count):
        """Keys on sidewalks well away from the start."""
        far = [p for p in self.mobs_points if math.dist(p, start[:2]) > 50]
        self.rng.shuffle(far)
        keys = []
        for p in far:
            if len(keys) == count:
                break
            # Beside the pedestrian's spot, not on it.
            k = (p[0] + 1.5, p[1])
            if self.free_of_buildings(*k) and all(math.dist(k, q) > 40 for q in keys):
                keys.append(k)
        return keys


def grid_city(seed, ground, lines_x, lines_z, per_block, parks=(), plazas=(), turn=0.0):
    city = City(seed, ground, lines_x, lines_z, turn)
    city.lay_streets()
    built = []
    for i, j, r in city.blocks():
        if (i, j) in parks:
            city.park(r, lawn=True)
        elif (i, j) in plazas:
            city.park(r, lawn=False)
        else:
            city.fill_block(r, per_block)
            built.append(r)
    for r in built:
        city.dress_block_edges(r)
        city.plant_backyards(r)
    city.sidewalk_crowd(built, 56)
    city.border_trees()
    return city


def diagonal_city(seed):
    """A grid cut corner to corner by a wide avenue."""
    lines = [-75.0, -25.0, 25.0, 75.0]
    city = City(seed, (200.0, 200.0), lines, lines)
    city.lay_streets()
    a, b = (-75.0, -75.0), (75.0, 75.0)
    city.street(a, b, 12.0)
    # No building may stand on the avenue: block it in 10-unit steps.
    for k in range(31):
        t = k / 30
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        city.blocked.append(Rect(x - 6.5, z - 6.5, x + 6.5, z + 6.5))
    for t in (0.17, 0.5, 0.83):
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        city.interests_points.append((x + 0.5, z - 0.5))
        city.enemy_points.append((x - 0.5, z + 0.5))
    built = []
    for _, _, r in city.blocks():
        city.fill_block(r, 6)
        built.append(r)
    for r in built:
        city.dress_block_edges(r)
        city.plant_backyards(r)
    city.sidewalk_crowd(built, 56)
    city.mobs_points = [p for p in city.mobs_points if not any(bl.contains(*p) for bl in city.blocked)]
    city.border_trees()
    return city


def build_all():
    cities = []
    # 0: a small, friendly first city: three by three blocks.
    c = grid_city(100, (160.0, 160.0), [-66.0, -22.0, 22.0, 66.0], [-66.0, -22.0, 22.0, 66.0], 5)
    cities.append((c, 5, 4, (0.0, -66.0, 0.0), 1))
    # 1: an uneven grid, long blocks east to west.
    c = grid_city(101, (200.0, 180.0), [-80.0, -25.0, 25.0, 80.0], [-70.0, -30.0, 10.0, 70.0], 4)
    cities.append((c, 7, 4, (-25.0, -30.0, 90.0), 2))
    # 2: a central park in a four by four grid.
    lines = [-90.0, -45.0, 0.0, 45.0, 90.0]
    c = grid_city(102, (210.0, 210.0), lines, lines, 3, parks={(1, 1), (1, 2), (2, 1), (2, 2)})
    cities.append((c, 6, 6, (0.0, -90.0, 0.0), 2))
    # 3: a wide strip of a town, three rows of deep blocks.
    c = grid_city(103, (240.0, 160.0), [-105.0, -60.0, -15.0, 30.0, 75.0, 105.0], [-60.0, -5.0, 60.0], 4,
                  plazas={(4, 0)})
    cities.append((c, 9, 5, (-15.0, -5.0, 90.0), 2))
    # 4: a grid cut by a diagonal avenue.
    c = diagonal_city(104)
    cities.append((c, 6, 7, (-25.0, -75.0, 0.0), 2))
    # 5: the whole grid turned, as if the town followed a river.
    c = grid_city(105, (230.0, 230.0), [-75.0, -30.0, 15.0, 70.0], [-70.0, -25.0, 25.0, 70.0], 5,
                  parks={(1, 1)}, turn=25.0)
    cities.append((c, 7, 7, (15.0, -70.0, 0.0), 2))
    # 6: two plazas and a park among small blocks.
    c = grid_city(106, (230.0, 200.0), [-100.0, -60.0, -20.0, 20.0, 60.0, 100.0], [-85.0, -40.0, 5.0, 50.0, 85.0],
                  3, parks={(2, 1)}, plazas={(0, 3), (4, 0)})
    cities.append((c, 8, 4, (20.0, 5.0, 180.0), 3))
    # 7: the big city, five by five blocks.
    lines = [-110.0, -66.0, -22.0, 22.0, 66.0, 110.0]
    c = grid_city(107, (250.0, 250.0), lines, lines, 2, parks={(2, 2)}, plazas={(0, 4), (4, 0)})
    cities.append((c, 11, 5, (0.0, -22.0, 0.0), 3))
    return cities


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "resources", "Levels")))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for n, (city, fires, enemies, start, keys) in enumerate(build_all()):
        doc = city.to_json(fires, enemies, start, keys)
        path = os.path.join(args.out, f"Level{n}.json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print(f"{path}: {len(doc['buildings'])} buildings, {len(doc['streets'])} streets, "
              f"{len(doc['props'])} props, {len(doc['pointGroups']['EnemyPoints'])} rival spawn points, "
              f"{len(doc['pointGroups']['MobsPoints'])} pedestrians, "
              f"{len(doc['pointGroups']['InterestsPoints'])} walk destinations")


if __name__ == "__main__":
    main()
