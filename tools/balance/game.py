"""A running vormagant-drive, and one run of a stage in it."""

import json
import subprocess
import tempfile
from dataclasses import dataclass, field

WEAPONS = ["GreenCore", "BlueCore", "RedCore"]
LEVELS_PER_EVOLUTION = 10
EVOLUTIONS = 2
TUTORIALS = ["tutorialCompletedMainMenu", "tutorialCompleted", "TutorialChargePickupComplete", "TutorialChompComplete"]
# A wave that lasts longer than this many seconds has stalled.
LONGEST_WAVE = 240


class GameError(Exception):
    """The game logged an error or a warning, stalled, or refused a command."""


@dataclass
class Run:
    """How a run ended. Its seconds are the player's, card screens included."""

    won: bool = False
    health: int = 0
    damage: int = 0
    chomps: int = 0
    boss_chomps: int = 0
    wave_seconds: list = field(default_factory=list)

    @property
    def seconds(self):
        return sum(self.wave_seconds)


class Game:
    """The game on a new profile, or on the one in `data_dir`, in a window of `size` (such as "540x960") if given."""

    def __init__(self, driver, seed, data_dir=None, size=None):
        options = ["--seed", str(seed)] + (["--data-dir", data_dir] if data_dir else [])
        options += ["--size", size] if size else []
        self._log = tempfile.TemporaryFile("w+")
        self._process = subprocess.Popen([driver, *options, "-"], text=True, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=self._log)

    def __enter__(self):
        return self

    def __exit__(self, error, *_):
        self._process.communicate()
        if not error and (self._process.returncode != 0 or self._complaints()):
            raise GameError(self._complaints())

    def _complaints(self):
        self._log.seek(0)
        return self._log.read().strip()

    def do(self, *lines):
        try:
            print(*lines, sep="\n", file=self._process.stdin, flush=True)
        except BrokenPipeError:
            raise GameError(self._complaints()) from None

    def read(self, *values):
        """The current numbers or truth values behind these driver values."""
        self.do(*(f"print {value}" for value in values))
        lines = [self._process.stdout.readline() for _ in values]
        if not all(lines):
            raise GameError(self._complaints())
        return [json.loads(line) for line in lines]

    def skip_tutorials(self):
        self.do(*(f"set pref:{key} 1" for key in TUTORIALS))

    def wanted_level(self, stage):
        """The armory level that a stage is made for."""
        self.do("load MainMenu")
        return self.read(f"LevelLoader.CurrentWorld.World.Stages.{stage}.Difficulties.Easy.WantedPlayerPower")[0]

    def equip(self, weapon, level):
        """Starts the next run with a weapon of that level, evolved as often as the level needs."""
        self.do(f"set pref:{WEAPONS[weapon]}_Level {level}",
                f"set pref:{WEAPONS[weapon]}_Evolution {max(0, level - 1) // LEVELS_PER_EVOLUTION}",
                f"set pref:PlayerPower {level}", f"set pref:HighestLevelWeapon {level}",
                f"set pref:P_SpawnWeaponID {weapon}")

    def play(self, stage, difficulty, pilot="on"):
        """Lets the pilot play until the win or the first death."""
        self.do(f"play {stage} {difficulty}", f"pilot {pilot}", "until W_WaveController.CurrentWaveID >= 0")
        run = Run()
        while True:
            self.do("wait 1")
            over, wave, boss, chomps, health = self.read(
                "GameManager.isGameOver", "W_WaveController.CurrentWaveID", "W_WaveController.CurrentWave.IsBossWave",
                "PlayerStats.totalChompsInLevel", "PlayerStats.currentHealth")
            run.damage += max(0, run.health - health)
            run.health = health
            run.wave_seconds += [0] * (wave + 1 - len(run.wave_seconds))
            run.wave_seconds[wave] += 1
            if over:
                break
            if run.wave_seconds[wave] > LONGEST_WAVE:
                raise GameError(f"wave {wave + 1} has stalled")
            run.boss_chomps += boss * (chomps - run.chomps)
            run.chomps = chomps
        (run.won,) = self.read("GameManager.isVictory")
        return run

    def bank(self, run):
        """Takes the run's pay, declining a revive, and returns to the menu."""
        if run.won:
            self.do('until texts contains "Claim bonus"', "wait 2", 'tap "Claim bonus"', "wait 1", 'tap "Collect"')
        else:
            self.do('until texts contains "Try again"')
        self.do("wait 2", 'tap "Menu"', 'until scene == "MainMenu"', "wait 1")

    def shop(self):
        """Buys what the wallet allows for the first weapon, and returns its level and evolution."""
        self.do('tap "Armory"', "wait 1")
        owned = None
        while (now := self.read(f"pref:{WEAPONS[0]}_Level", f"pref:{WEAPONS[0]}_Evolution")) != owned:
            level, evolution = owned = now
            at_cap = level == LEVELS_PER_EVOLUTION * (evolution + 1)
            if at_cap and evolution == EVOLUTIONS:
                break
            self.do(f"tap ArmoryHandler.{'weaponEvolveButton' if at_cap else 'weaponUpgradeButton'}", "wait 0.5")
        return owned
