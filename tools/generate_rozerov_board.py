#!/usr/bin/env python3
"""Writes the pegs of the Rozerov board into data/scenes/Rozerov.json.

Run from anywhere: python3 tools/generate_rozerov_board.py [--check]

The board's numbers are the ObstacleManager component's in that same file: R rows
(_rowsCount) D apart (_distanceBetweenEachRow), row i at y = -D i, named "Row0", "Row1", ...;
with W the width (_width) an even row holds three pegs at x = -W/3, 0, W/3 and an odd row
four at -W/2, -W/6, W/6, W/2, each a copy of the component's _obstaclePrefab at z = 0.
The rows replace every child of the ObstacleManager's object, and the file is written back
in one fixed layout. With --check nothing is written: the exit code is 1 when the pegs in
the file are not the ones its numbers give, so a change to one without the other fails.
"""

import json
import sys
from pathlib import Path

SCENE = Path(__file__).resolve().parent.parent / "data" / "scenes" / "Rozerov.json"
LINE = 110  # values that fit on one line of this width are written on one line


def layout(rows, width, distance):
    """The pegs' x of each row, and the rows' y."""
    pegs = []
    for row in range(rows):
        if row % 2 == 0:
            pegs.append([-width / 3, 0.0, width / 3])
        else:
            pegs.append([-width / 2, -width / 6, width / 6, width / 2])
    return [(-distance * row, xs) for row, xs in enumerate(pegs)]


def number(value):
    value = round(value, 6)
    return 0.0 if value == 0 else value


def find_manager(nodes):
    for node in nodes:
        for component in node.get("components", []):
            if component.get("type") == "ObstacleManager":
                return node, component
        found = find_manager(node.get("children", []))
        if found:
            return found
    return None


def rows_for(manager, layer):
    prefab = manager.get("_obstaclePrefab", {}).get("prefab")
    if not prefab:
        raise SystemExit("the ObstacleManager names no _obstaclePrefab")
    rows = []
    numbers = ("_rowsCount", "_width", "_distanceBetweenEachRow")
    missing = [name for name in numbers if name not in manager]
    if missing:
        raise SystemExit(f"the ObstacleManager states no {', '.join(missing)}; the pegs come from the file's numbers")
    board = layout(*(manager[name] for name in numbers))
    for index, (y, xs) in enumerate(board):
        pegs = [{"name": f"Peg{i}", "prefab": prefab, "position": [number(x), 0.0, 0.0]} for i, x in enumerate(xs)]
        row = {"name": f"Row{index}", "position": [0.0, number(y), 0.0], "children": pegs}
        if layer is not None:
            row["layer"] = layer
        rows.append(row)
    return rows


def dump(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= LINE or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + dump(item, indent + 2) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [inner + json.dumps(key, ensure_ascii=False) + ": " + dump(item, indent + 2) for key, item in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    check = "--check" in sys.argv[1:]
    scene = json.loads(SCENE.read_text(encoding="utf-8"))
    found = find_manager(scene.get("objects", []))
    if not found:
        raise SystemExit(f"{SCENE}: no ObstacleManager")
    node, manager = found
    rows = rows_for(manager, node.get("layer"))
    if check:
        if node.get("children", []) != rows:
            print(f"{SCENE.name}: the pegs are not the ones R, W and D give; run tools/generate_rozerov_board.py")
            sys.exit(1)
        return
    node["children"] = rows
    SCENE.write_text(dump(scene) + "\n", encoding="utf-8")
    print(f"{SCENE.name}: {len(rows)} rows, {sum(len(row['children']) for row in rows)} pegs")


if __name__ == "__main__":
    main()
