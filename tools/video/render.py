#!/usr/bin/python3
"""Renders the splash clips into content/video. Needs ffmpeg, librsvg2-bin and what tools/sound needs.

A clip is a function from time to an SVG drawing, on a stage 1000 units wide with the origin in its middle. All fade to
black towards the stage's edge, so that they can stand on a black screen of any shape.
"""

import math
import random
import shutil
import subprocess
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FRAME_RATE = 30
SECONDS = 1.8


def progress(time, start, end):
    return min(1, max(0, (time - start) / (end - start)))


def ease_out(share):
    return 1 - (1 - share) ** 3


def art(name, width, x=0, y=0, opacity=1):
    """A sprite, centred in a square of that width."""
    return (f'<image href="art/{name}.svg" x="{x - width / 2}" y="{y - width / 2}" width="{width}" height="{width}" '
            f'opacity="{opacity}"/>')


def glow(name, color, radius, opacity, y=0):
    stops = "".join(f'<stop offset="{i / 8}" stop-color="{color}" stop-opacity="{(1 - i / 8) ** 2}"/>' for i in range(9))
    return (f'<radialGradient id="{name}">{stops}</radialGradient>'
            f'<circle cy="{y}" r="{radius}" fill="url(#{name})" opacity="{opacity}"/>')


def ring(share, color, y=0):
    if share in (0, 1):
        return ""
    return (f'<circle cy="{y}" r="{60 + 340 * ease_out(share)}" fill="none" stroke="{color}" '
            f'stroke-width="{26 * (1 - share)}" opacity="{1 - share}"/>')


def sparks(share, color, count, y=0):
    if share in (0, 1):
        return ""
    dice = random.Random(count)
    lines = ""
    for _ in range(count):
        angle, reach = dice.uniform(0, 360), dice.uniform(260, 490 - abs(y)) * ease_out(share)
        lines += (f'<path d="M{reach},0h{-50 * (1 - share)}" transform="translate(0 {y}) rotate({angle})" '
                  f'stroke="{color}" stroke-width="{dice.uniform(3, 8)}" stroke-linecap="round"/>')
    return f'<g opacity="{1 - share ** 2}">{lines}</g>'


def studio(time):
    """The nib strikes down, and the name is written out beneath it."""
    strike = 0.4
    fall = progress(time, 0, strike)
    after = progress(time, strike, strike + 0.7)
    bounce = 16 * math.sin(after * 3 * math.pi) * (1 - after) ** 2
    written = ease_out(progress(time, strike, strike + 0.55))
    return (glow("halo", "#2f6ae0", 490, 0.75 * ease_out(after))
            + ring(after, "#8fd0ff", 80) + sparks(after, "#ffd24a", 22, 80)
            + art("brand/quillfort_mark", 360, y=-100 - 220 * (1 - fall ** 2) - bounce, opacity=fall)
            + f'<clipPath id="written"><rect x="{-340 * written}" y="100" width="{680 * written}" height="200"/></clipPath>'
            + f'<g clip-path="url(#written)">{art("brand/quillfort_word", 660, y=190)}</g>')


def game(time):
    """Jaws close on the dark, and the logo bursts out of the bite."""
    bite = 0.52
    after = progress(time, bite, bite + 0.8)
    if time < bite:
        gap = 70 + 170 * ease_out(progress(time, 0, 0.36)) - 190 * progress(time, 0.38, bite) ** 2
        shown = progress(time, 0, 0.25)
        return (glow("throat", "#ff4a1a", 490, 0.7 * progress(time, 0, bite))
                + art("effects/bite_upper", 640, y=-gap, opacity=shown) + art("effects/bite_lower", 640, y=gap, opacity=shown))
    shake = 16 * (1 - progress(time, bite, bite + 0.4))
    size = 600 + 260 * ease_out(progress(time, bite, bite + 0.16)) + 40 * progress(time, bite, SECONDS)
    picture = (glow("halo", "#2f5ae0", 495, 0.9)
               + f'<g transform="rotate({14 * time})">{art("ui/rays", 980, opacity=0.3)}</g>'
               + ring(after, "#ffd24a") + sparks(after, "#ffb43a", 44)
               + art("brand/logo", size, shake * math.sin(time * 90), shake * math.cos(time * 70))
               + glow("flash", "#ffffff", 495, 1 - progress(time, bite, bite + 0.2)))
    return f'<g opacity="{1 - progress(time, SECONDS - 0.2, SECONDS - 1 / FRAME_RATE)}">{picture}</g>'


FOLDABLES = "Videos/SplashScreens/VX_Logo Animation_Prototype_"
# name: drawing, sound, pixels, and how many stage units the picture is wide
CLIPS = {
    "studio": (studio, "splash_studio", (800, 800), 1000),
    "game": (game, "splash_game", (896, 896), 1000),
    FOLDABLES + "2732x2048_Galaxy Z Fold_App": (game, "splash_game", (1024, 1280), 1200),
    FOLDABLES + "Compressed_816x2260_Galaxy Z Unfold_App": (game, "splash_game", (640, 1776), 1000),
}


def render(name, work):
    draw, sound, (width, height), across = CLIPS[name]
    down = across * height / width
    for frame in range(round(SECONDS * FRAME_RATE)):
        (work / "frame.svg").write_text(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{-across / 2} {-down / 2} {across} {down}">{draw(frame / FRAME_RATE)}</svg>')
        subprocess.run(["rsvg-convert", "-b", "black", "-o", work / f"{frame}.png", work / "frame.svg"], check=True)
    target = ROOT / "content" / "video" / f"{name}.ogv"
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-framerate", str(FRAME_RATE), "-i", work / "%d.png",
                    "-i", work / f"{sound}.wav", "-t", str(SECONDS), "-af", f"afade=t=out:st={SECONDS - 0.2}:d=0.2",
                    "-pix_fmt", "yuv420p", "-c:v", "libtheora", "-q:v", "7", "-g", "60", "-c:a", "libvorbis", "-q:a", "3",
                    target], check=True)


def main():
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        # The renderer follows links only to files below the drawing.
        for folder in ("content", "tools"):
            shutil.copytree(ROOT / folder / "art", work / "art", dirs_exist_ok=True)
        subprocess.run([ROOT / "tools" / "sound" / "render.py", "--wav", work, "splash_studio", "splash_game"], check=True)
        for name in CLIPS:
            render(name, work)


if __name__ == "__main__":
    main()
