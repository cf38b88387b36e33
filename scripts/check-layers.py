#!/usr/bin/env python3
"""Fails when a file in game/ includes a subsystem that lies above its own.

The subsystems of game/ form one stack: each may include only those below it. The order is
the list LAYERS, top first; docs/architecture.md explains it. Files directly in game/ (the
type registration) sit above every subsystem. Run with the source root as the only argument
(ctest does); prints every upward include and exits 1 if there is any. With --self-test it
checks itself on a small planted tree instead: an upward include must be caught, a downward
one must pass.
"""
import pathlib
import re
import sys
import tempfile

# Top first. A subsystem may include itself and anything after it in this list.
LAYERS = [
    "bot",        # the autoplay bot: drives every screen by taps
    "audio",      # settings popup, music player
    "services",   # ads, consent, analytics, cross-promotion
    "shop",       # the shop's lists and screen
    "flow",       # game manager, states, run modes, run report, content loading
    "frontend",   # title screen pieces
    "track",      # track manager, segments, obstacles, coins, power-up kinds, themes
    "character",  # the runner: input, collision body, models, power-up base
    "progress",   # player data, save file, missions, leaderboard
    "hooks",      # the run's service hooks
]
TOP = "(game root)"
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^"]+)"')


def layer_of(relative):
    """Subsystem of a path below game/ ("track/Coin.h" -> "track")."""
    parts = relative.split("/")
    return TOP if len(parts) == 1 else parts[0]


def rank(layer):
    if layer == TOP:
        return -1
    return LAYERS.index(layer) if layer in LAYERS else None


def check(root):
    game = root / "game"
    problems = []
    for path in sorted(game.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        own = layer_of(path.relative_to(game).as_posix())
        if rank(own) is None:
            problems.append(f"{path.relative_to(root)}: subsystem '{own}' is not in the layer list")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            target_rank = rank(target)
            if target_rank is None or target_rank < rank(own):
                problems.append(f"{path.relative_to(root)}:{number}: '{own}' includes 'game/{match.group(1)}'"
                                f" of '{target}', which lies above it")
    return problems


def self_test():
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        planted = {
            "game/track/TrackManager.h": '#include "game/progress/PlayerData.h"\n',
            "game/progress/PlayerData.h": '#include "game/hooks/RunServices.h"\n',
            "game/hooks/RunServices.h": "",
            "game/GameTypes.cpp": '#include "game/bot/AutoplayBot.h"\n',
        }
        for name, text in planted.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        if check(root):
            print("self-test: a tree with only downward includes was refused")
            return 1
        (root / "game/progress/Mission.cpp").write_text('#include "game/track/TrackManager.h"\n', encoding="utf-8")
        (root / "game/stray/Thing.h").parent.mkdir()
        (root / "game/stray/Thing.h").write_text("", encoding="utf-8")
        problems = check(root)
        if len(problems) != 2 or "Mission.cpp:1" not in problems[0] or "stray" not in problems[1]:
            print("self-test: the planted upward include and unlisted subsystem were not both caught:", problems)
            return 1
    print("self-test: upward include and unlisted subsystem caught")
    return 0


def main():
    if "--self-test" in sys.argv:
        return self_test()
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layer order of game/ (top first): {', '.join(LAYERS)}")
        return 1
    print(f"game/ layers hold: {' > '.join(LAYERS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
