#!/usr/bin/python3
"""Measures the game's balance with the driver's pilot. Fails when a run logs a warning or an error, or stalls."""

import argparse
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from statistics import mean

sys.dont_write_bytecode = True

from game import WEAPONS, Game, GameError

STAGES = 10
DIFFICULTIES = ["Normal", "Hard", "Insane"]
MOST_CAMPAIGN_RUNS = 40
FITTING = None


def summary(runs):
    """Wins, then the means of a won run's time (a lost one's, in brackets, when none was won), damage and chomps."""
    won = [run for run in runs if run.won]
    time = f"{mean(run.seconds for run in won or runs):.0f}s"
    return (f"{len(won):2}/{len(runs)} {time if won else f'({time})':>6} {mean(run.damage for run in runs):3.0f}hp "
            f"{mean(run.chomps for run in runs):2.0f}ch")


class Survey:
    """Prints the reports, each a method, as its runs end."""

    def __init__(self, options):
        self.options = options
        self.pool = ThreadPoolExecutor(options.jobs)
        self.failed = False

    def over_seeds(self, name, measure):
        """Starts measure(seed) for every seed, and returns a function that waits for the results."""
        pending = {seed: self.pool.submit(measure, seed) for seed in range(1, self.options.seeds + 1)}

        def results():
            for seed, result in pending.items():
                try:
                    yield result.result()
                except GameError as error:
                    self.failed = True
                    print(f"{name}, seed {seed}: {error}", file=sys.stderr)

        return results

    def cell(self, stage, difficulty, level, weapon=0, pilot="on", tutorials=False):
        """Starts one kind of run for every seed, and returns a function that waits for its summary."""

        def measure(seed):
            with Game(self.options.driver, seed, size=self.options.size) as game:
                if not tutorials:
                    game.skip_tutorials()
                game.equip(weapon, game.wanted_level(stage) if level is FITTING else level)
                return game.play(stage, difficulty, pilot)

        results = self.over_seeds(f"Level {stage + 1} on {DIFFICULTIES[difficulty]}", measure)
        return lambda: summary(runs) if (runs := list(results())) else "failed"

    @staticmethod
    def table(title, columns, rows):
        print(f"\n{title:34}" + "".join(f"{column:26}" for column in columns).rstrip())
        for name, cells in rows:
            print(f"{name:34}" + "".join(f"{cell():26}" for cell in cells).rstrip(), flush=True)

    def targets(self):
        self.table("Targets, new profile", [], [
            ("Level 1 Normal, with tutorials", [self.cell(0, 0, 0, tutorials=True)]),
            ("Level 10 Insane", [self.cell(9, 2, 0)]),
            ("Level 3 Normal, only cards", [self.cell(2, 0, 0, pilot="cards")])])

    def stage_table(self, title, level):
        difficulties = [DIFFICULTIES.index(name) for name in self.options.difficulties]
        self.table(title, self.options.difficulties,
                   [(f"Level {number}", [self.cell(number - 1, difficulty, level) for difficulty in difficulties])
                    for number in self.options.stages])

    def fresh(self):
        self.stage_table("Nothing bought", 0)

    def fitting(self):
        self.stage_table("Armory as Normal wants it", FITTING)

    def weapons(self):
        self.table("Weapons at the wanted level", WEAPONS,
                   [("Level 7 Normal", [self.cell(6, 0, FITTING, weapon) for weapon in range(len(WEAPONS))])])

    def play_campaign(self, seed):
        """Plays the world on Normal from a new profile, spending each run's pay. Returns a line about it."""
        stage, evolved, story = 0, "never", []
        with tempfile.TemporaryDirectory() as profile:
            while stage < STAGES and len(story) < MOST_CAMPAIGN_RUNS:
                with Game(self.options.driver, 100 * seed + len(story), profile, self.options.size) as game:
                    game.do("set pref:tutorialCompletedMainMenu 1")
                    run = game.play(stage, 0)
                    game.bank(run)
                    level, evolution = game.shop()
                story.append(f"{stage + 1}{'' if run.won else 'x'}:{level}")
                stage += run.won
                if evolution and evolved == "never":
                    evolved = f"after run {len(story)}"
        return f"seed {seed:2}: {stage} stages in {len(story)} runs, evolved {evolved}; {' '.join(story)}"

    def campaign(self):
        print("\nCampaign (stage, x if lost: weapon level after shopping)")
        for line in self.over_seeds("Campaign", self.play_campaign)():
            print(line, flush=True)


def main():
    reports = ["targets", "campaign", "fitting", "fresh", "weapons"]
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--reports", nargs="+", choices=reports, default=reports)
    parser.add_argument("--stages", nargs="+", type=int, default=range(1, STAGES + 1), help="counted from 1")
    parser.add_argument("--difficulties", nargs="+", choices=DIFFICULTIES, default=DIFFICULTIES)
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--size", help="the window, such as 540x960 (the driver's default); a wide one gets bars")
    parser.add_argument("--jobs", type=int, default=4, help="how many games run at once")
    parser.add_argument("--driver", default=Path(__file__).resolve().parents[2] / "build/bin/vormagant-drive")
    survey = Survey(parser.parse_args())
    print("Each cell: wins, mean time of a win (in brackets: of a defeat), mean damage taken, mean chomps.")
    for report in survey.options.reports:
        getattr(survey, report)()
    return survey.failed


if __name__ == "__main__":
    sys.exit(main())
