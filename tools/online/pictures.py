#!/usr/bin/env python3
"""Renders the pictures of the inbox's posts and the promotion page from the game's art, into
content/online/files/inbox/pictures. The same art gives the same bytes, so a picture whose art has not changed stays as
it is. Needs rsvg-convert."""

import argparse
import base64
import subprocess
from pathlib import Path
from xml.etree import ElementTree

CONTENT = Path(__file__).resolve().parents[2] / "content"
ART = (CONTENT / "art", CONTENT.parent / "tools/art")
OUTPUT = CONTENT / "online/files/inbox/pictures"


def sprite(name, x, y, scale=1, turn=0, opacity=1):
    """A sprite with its centre at x, y (from the upper left), turned clockwise."""
    source = next(file for folder in ART if (file := folder / f"{name}.svg").exists()).read_bytes()
    root = ElementTree.fromstring(source)
    width, height = float(root.get("width")), float(root.get("height"))
    return (f'<image x="{-width / 2}" y="{-height / 2}" width="{width}" height="{height}" opacity="{opacity}" '
            f'transform="translate({x} {y}) rotate({turn}) scale({scale})" '
            f'href="data:image/svg+xml;base64,{base64.b64encode(source).decode()}"/>')


def glow(centre, edge):
    return (f'<radialGradient id="glow" r="0.7"><stop stop-color="{centre}"/><stop offset="1" stop-color="{edge}"/>'
            '</radialGradient><rect width="100%" height="100%" fill="url(#glow)"/>')


def render(name, width, height, layers):
    """Writes the picture only when its bytes differ from those on disk, and says so."""
    picture = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{"".join(layers)}</svg>'
    png = subprocess.run(["rsvg-convert", "--format", "png", "--dpi-x", "96", "--dpi-y", "96"],
                         input=picture.encode(), stdout=subprocess.PIPE, check=True).stdout
    file = OUTPUT / f"{name}.png"
    if file.exists() and file.read_bytes() == png:
        return
    file.write_bytes(png)
    print(f"wrote {file.relative_to(CONTENT.parent)}")


def main():
    argparse.ArgumentParser(description=__doc__).parse_args()
    blue, green, violet, red = (glow("#2f6fd6", "#101a45"), glow("#2f9a62", "#0c2a2a"), glow("#6a45c9", "#171240"),
                                glow("#b8452c", "#24102a"))

    render("welcome-thumbnail", 256, 256, [blue, sprite("player/whole", 128, 268, 0.82)])
    render("chomp-thumbnail", 256, 256, [green, sprite("icons/chomp", 128, 128, 1.6)])
    render("armory-thumbnail", 256, 256, [violet, sprite("armory/red_2", 128, 128, 0.72)])

    render("welcome", 800, 400, [blue, sprite("ui/rays", 400, 170, 3.4, opacity=0.25),
                                 sprite("brand/logo", 400, 200, 0.64)])
    render("chomp", 800, 400, [
        sprite("ground/grass_tile_1", 400, 200, 1.12),
        *(sprite("pickups/charge", x, y, 0.8) for x, y in [(110, 110), (190, 70), (280, 95)]),
        sprite("enemies/shooter", 700, 300, 0.8, 100), sprite("enemies/swarmer", 725, 80, 0.8, 70),
        sprite("effects/fireball_1", 590, 150, 1.1), sprite("enemies/heavy", 580, 155, 0.8, 60),
        sprite("player/whole", 250, 240, 0.9, 76), sprite("effects/claw_slash", 585, 150, 0.8)])
    render("armory", 800, 400, [
        violet,
        *(sprite("armory/pedestal", x, 330, 0.6) for x in (145, 400, 655)),
        *(sprite(f"armory/{name}", x, 180, 0.82) for name, x in [("green_1", 145), ("blue_2", 400), ("red_3", 655)])])
    render("bosses", 960, 720, [
        red, sprite("ui/rays", 480, 300, 4.6, opacity=0.15),
        sprite("bosses/citadel_hull", 480, 250, 0.66), sprite("bosses/citadel_ring", 480, 250, 0.66),
        sprite("bosses/citadel_eye", 480, 250, 0.66), sprite("bosses/condor_hull", 225, 520, 0.54, -14),
        sprite("bosses/scorpion_hull", 745, 520, 0.58, 14), sprite("player/whole", 480, 720, 0.6)])


if __name__ == "__main__":
    main()
