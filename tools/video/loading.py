#!/usr/bin/env python3
"""Renders the start-up clip, three charge crystals lighting up in turn, into content/video/loading.

Needs rsvg-convert and ffmpeg. The clip is short because a signed-in player sits through it at every start.
"""

import subprocess
import tempfile
from pathlib import Path

OUTPUT = Path(__file__).resolve().parents[2] / "content/video/loading"
SIZES = {"plain": (544, 960), "tall": (480, 1328), "square": (768, 960)}
FRAMES_PER_SECOND = 30
FRAMES = 14
FACETS = [("0,-34 -20,-6 0,2", "#e2fbff"), ("0,-34 20,-6 0,2", "#7fe6ff"),
          ("0,34 -20,-6 0,2", "#35b9f2"), ("0,34 20,-6 0,2", "#1672c9")]


def ramp(time, start, length):
    return min(max((time - start) / length, 0), 1)


def crystal(index, time):
    lit = ramp(time, 0.08 + 0.22 * index, 0.25)
    swell = 1 + 1.1 * lit * (1 - lit)
    facets = "".join(f'<polygon points="{points}" fill="{color}"/>' for points, color in FACETS)
    return f"""<g transform="translate({(index - 1) * 68},0) scale({swell})">
      <circle r="70" fill="url(#glow)" opacity="{lit}"/>
      <polygon points="0,-34 20,-6 0,34 -20,-6" fill="#141b36" stroke="#33426e" stroke-width="5"
               stroke-linejoin="round" opacity="{ramp(time, 0, 0.15)}"/>
      <g opacity="{lit}">{facets}</g></g>"""


def picture(width, height, time):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">
      <radialGradient id="glow"><stop stop-color="#35b9f2" stop-opacity="0.55"/>
        <stop offset="1" stop-color="#35b9f2" stop-opacity="0"/></radialGradient>
      <rect width="{width}" height="{height}"/>
      <g transform="translate({width / 2},{height / 2})">{"".join(crystal(i, time) for i in range(3))}</g></svg>"""


def render(name, width, height):
    with tempfile.TemporaryDirectory() as folder:
        for frame in range(FRAMES):
            svg = picture(width, height, frame / (FRAMES - 1))
            subprocess.run(["rsvg-convert", "-o", f"{folder}/{frame}.png"], input=svg.encode(), check=True)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-framerate", str(FRAMES_PER_SECOND), "-i", f"{folder}/%d.png",
                        "-c:v", "libtheora", "-q:v", "9", "-pix_fmt", "yuv420p", "-fflags", "+bitexact",
                        OUTPUT / f"{name}.ogv"], check=True)


if __name__ == "__main__":
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for clip, size in SIZES.items():
        render(clip, *size)
