"""The two tracks. Both grow from one theme, which climbs the minor triad and leans on the sixth."""

import instruments as band
from sequencer import Song, chords


def menu():
    """D minor, slow: a brooding opening, the theme on horns, a heroic answer, the theme in full, and a hush."""
    song = Song(tempo=90, bars=32)
    horns = song.part(band.horn, 0, reverb=0.5, echo=0.1)
    low_horns = song.part(band.horn, -6, reverb=0.45)
    violins = song.part(band.strings, -5, reverb=0.6)
    strings = song.part(band.strings, -6, reverb=0.55)
    cellos = song.part(band.short_strings, -5, reverb=0.3)
    choir = song.part(band.choir, -7, reverb=0.8)
    bells = song.part(band.bell, -7, side=0.2, reverb=0.7, echo=0.45)
    harp = song.part(band.pluck, -12, side=-0.3, reverb=0.5, echo=0.5)
    bass = song.part(band.deep_bass, -4.5, duck=0.3)
    war_drum = song.part(band.war_drum, -4.5, reverb=0.4)
    tom = song.part(band.low_tom, -11, side=0.3, reverb=0.45)
    snare = song.part(band.snare, -12, side=-0.15, reverb=0.55)
    hat = song.part(band.hat, -22, side=0.4, reverb=0.2)
    anvil = song.part(band.anvil, -19, side=-0.4, reverb=1.0, echo=0.3)
    crash = song.part(band.crash, -15, reverb=0.4)
    riser = song.part(band.riser, -19, reverb=0.5)

    opening, verse = chords("Dm Dm Bb A"), chords("Dm Bb F C Dm Bb Gm A")
    answer, hush = chords("Bb C F Dm Gm Bb Asus A"), chords("Dm Bb Gm A")
    theme = """D4:1.5 E4:.5 F4:1 A4:1 | Bb4:1.5 A4:.5 F4:2 | A4:1.5 G4:.5 F4:1 C5:1 | G4:3 E4:1 |
               D4:1.5 E4:.5 F4:1 A4:1 | D5:1.5 C5:.5 Bb4:1 F4:1 | G4:1.5 A4:.5 Bb4:1 D5:1 | C#5:2 A4:2"""
    heroic = """D5:1.5 C5:.5 D5:1 F5:1 | E5:1.5 D5:.5 C5:1 G4:1 | A4:1 C5:1 F5:1.5 E5:.5 | D5:3 A4:1 |
                Bb4:1.5 C5:.5 D5:1 G5:1 | F5:1.5 E5:.5 D5:1 F5:1 | E5:2 D5:1 E5:1 | C#5:3 -:1"""
    counter = "A3:2 D4:2 | D4:2 Bb3:2 | C4:2 A3:2 | C4:1 D4:1 E4:1 C4:1 | A3:2 D4:2 | F4:2 D4:2 | D4:2 Bb3:2 | A3:2 E4:2"

    for bar, progression, strength in ((0, opening, 0.7), (4, verse, 0.8), (12, answer, 1), (20, verse, 1), (28, hush, 0.7)):
        strings.sustain(bar, progression, "F3", strength)
        bass.roots(bar, progression, "G1", "X-----x-X-----x-" if strength == 1 else "X-------------x-", strength)

    cellos.roots(0, opening + verse, "A2", "X.ox.oX.x.ox.oxo", 0.85)
    war_drum.beat(0, 12, "X.....o.x.......X.....o.x...o.o.", 0.85)
    anvil.beat(0, 12, "............x...................")
    bells.tune(0, "-:4 | D5:1.5 E5:.5 F5:1 A5:1 | Bb5:1.5 A5:.5 F5:2 | E5:4")

    horns.tune(4, theme, strength=0.85)
    hat.beat(4, 24, "x.o.x.oo")
    tom.beat(8, 20, "...o..x....o..xo")
    snare.roll(11, 1)

    horns.tune(12, heroic)
    low_horns.tune(12, heroic, -12)
    choir.sustain(12, answer + verse, "A3")
    cellos.arpeggio(12, answer + verse, "A2", "0120120201201232")
    war_drum.beat(12, 16, "X..o..x.X.....o.")
    snare.beat(12, 7, "....X..o.o..X.oo")
    snare.roll(19, 1)

    horns.tune(20, theme)
    violins.tune(20, theme, 12)
    low_horns.tune(20, counter, strength=0.8)
    harp.arpeggio(16, answer[4:] + verse + hush, "D4", "0123432101234543")
    snare.beat(20, 8, "..ooX..o.ooox.oo")

    bells.tune(28, "D5:1.5 E5:.5 F5:1 A5:1 | Bb5:1.5 A5:.5 F5:2 | G5:1.5 F5:.5 D5:2 | E5:2 C#5:2")
    choir.sustain(28, hush, "A3", 0.6)
    war_drum.beat(28, 4, "X.........o.....", 0.75)

    for bar in (4, 12, 20, 28):
        riser.play(bar - 1, 0, 1, 4 * song.beat)
        crash.play(bar, 0, 1 if bar in (12, 20) else 0.6)
    return song.mixdown(room_seconds=3.0, pulse=war_drum)


def level():
    """E minor, fast: a riff, the theme twice, a half-time lull that builds, a chorus twice, and a menacing bridge."""
    song = Song(tempo=150, bars=56)
    lead = song.part(band.lead, -1, reverb=0.25, echo=0.24)
    horns = song.part(band.horn, -5.5, reverb=0.35)
    guitars = song.part(band.power_chord, -5, reverb=0.06, duck=0.25)
    pad = song.part(band.strings, -8.5, reverb=0.4, duck=0.55)
    choir = song.part(band.choir, -9.5, reverb=0.6, duck=0.3)
    arp = song.part(band.pluck, -8.5, side=0.25, reverb=0.2, echo=0.4, duck=0.25)
    bells = song.part(band.bell, -5, side=-0.15, reverb=0.5, echo=0.4)
    bass = song.part(band.bass, -3, duck=0.5)
    kick = song.part(band.kick, -3.5)
    snare = song.part(band.snare, -5.5, reverb=0.25)
    hat = song.part(band.hat, -16, side=-0.3)
    open_hat = song.part(band.open_hat, -16, side=0.3, reverb=0.1)
    high_tom = song.part(band.high_tom, -9, side=-0.35, reverb=0.25)
    low_tom = song.part(band.low_tom, -8, side=0.35, reverb=0.25)
    crash = song.part(band.crash, -12, reverb=0.2)
    riser = song.part(band.riser, -15, reverb=0.3)

    riff, verse = chords("Em Em C D Em Em C B"), chords("Em C G D Em C Am B")
    lull, bridge = chords("Am Em C G Am C Bsus B"), chords("Em F Em F C D Bsus B")
    chorus = chords("C D G Em C D Bsus B C D Bm Em Am C Bsus B")
    theme = """E4:.75 F#4:.75 G4:.5 B4:1.5 B4:.5 | C5:.75 B4:.75 G4:.5 E4:1.5 G4:.5 | B4:.75 A4:.75 G4:.5 D5:1 B4:1 |
               A4:2.5 F#4:.5 G4:.5 F#4:.5 | E4:.75 F#4:.75 G4:.5 B4:1.5 B4:.5 | E5:.75 D5:.75 C5:.5 G4:1.5 G4:.5 |
               A4:.75 B4:.75 C5:.5 E5:1 C5:1 | D#5:1.5 B4:1.5 F#4:1"""
    call = "E5:1.5 D5:.5 E5:1 G5:1 | F#5:1.5 E5:.5 D5:1 A4:1 |"
    refrain = f"""{call} B4:.75 D5:.75 G5:1.5 F#5:1 | E5:3 B4:.5 D5:.5 |
                  E5:1.5 D5:.5 E5:1 G5:1 | A5:1.5 G5:.5 F#5:1 D5:1 | E5:1.5 F#5:1.5 E5:1 | D#5:3 B4:.5 D#5:.5 |
                  {call} D5:.75 F#5:.75 B5:1.5 A5:1 | G5:2 F#5:.5 G5:.5 E5:1 |
                  A5:1.5 G5:.5 E5:1 C5:1 | G5:1.5 F#5:.5 E5:1 G5:1 | F#5:1.5 E5:1.5 F#5:1 | B5:3 -:1"""

    def groove(bar, bars, kicks):
        """A beat that ends on a run down the toms."""
        kick.beat(bar, bars, kicks)
        snare.beat(bar, bars - 1, "....X.......X.......X..o....X..o")
        hat.beat(bar, bars, "xo.oxo.o")
        open_hat.beat(bar, bars - 1, "..x.")
        crash.play(bar, 0, 1)
        snare.beat(bar + bars - 1, 1, "....X..oXx......")
        high_tom.beat(bar + bars - 1, 1, "..........Xx.x..")
        low_tom.beat(bar + bars - 1, 1, "............X.Xx")

    groove(0, 8, "X...X...X...X...")
    bass.roots(0, riff + verse + verse, "A1", "X-xxX-xxX-xxX-^x")
    guitars.roots(0, riff, "E2", "X--x.xX--x.xX-xx")
    arp.arpeggio(0, riff, "B3", "0230230302302343")
    horns.tune(4, "E4:.75 E4:.75 B4:2.5 | -:2.5 B4:.5 A4:.5 B4:.5 | C5:.75 B4:.75 G4:2.5 | F#4:2 D#4:2")

    for bar in (8, 16):
        groove(bar, 8, "X...X...X...X...X...X...X...X.x.")
        guitars.roots(bar, verse, "E2", "X.xxX.xxX.xxX.xx", 0.8)
        pad.sustain(bar, verse, "G3", 0.8)
    lead.tune(8, theme, strength=0.9)
    lead.tune(16, theme, 12, 0.8)
    horns.tune(16, theme)
    arp.arpeggio(16, verse, "E3", "0123012301234321", 0.9)

    crash.play(24, 0, 0.8)
    kick.beat(24, 4, "X.....x...x.....")
    kick.beat(28, 4, "X...")
    snare.beat(24, 6, "........X.......")
    snare.roll(30, 2)
    hat.beat(24, 8, "x.o.")
    bass.roots(24, lull[:4], "A1", "X-----x---x---^-", 0.85)
    bass.roots(28, lull[4:], "A1", "X-x-x-x-X-x-x-x-")
    guitars.roots(28, lull[4:], "E2", "x.x.x.x.x.x.x.xx", 0.8)
    pad.sustain(24, lull + chorus, "G3")
    arp.arpeggio(24, lull + chorus, "B3", "0123432101234321", 0.9)
    bells.tune(24, """A5:1.5 B5:.5 C6:1 E6:1 | B5:1.5 G5:.5 E5:2 | G5:1.5 A5:.5 G5:1 E5:1 | D5:2 B5:2 |
                      A5:1.5 B5:.5 C6:1 E6:1 | E6:1.5 D6:.5 C6:2 | B5:2 F#5:2 | D#6:2 B5:2""")
    riser.play(30, 0, 1, 8 * song.beat)

    groove(32, 8, "X...X...X...X...")
    groove(40, 8, "X...X..xX...X.x.")
    lead.tune(32, refrain)
    horns.tune(32, refrain, -12)
    choir.sustain(32, chorus + bridge, "B3")
    bass.roots(32, chorus, "A1", "X-^-x-^xX-^-x-^x")
    guitars.roots(32, chorus, "E2", "X-----X-----X---", 0.75)

    groove(48, 8, "X..X..X.X..X..X.")
    bass.roots(48, bridge, "A1", "X-xX-xX-X-xX-x^-")
    guitars.roots(48, bridge, "E2", "X-xX-xX-X-xX-xX-")
    horns.tune(48, """E4:1.5 G4:1.5 B4:1 | C5:1.5 A4:1.5 F4:1 | E4:1.5 G4:1.5 B4:1 | C5:1.5 F5:1.5 C5:1 |
                      E5:3 C5:1 | F#5:3 D5:1 | E5:4 | D#5:4""", strength=1.25)
    riser.play(54, 0, 1, 8 * song.beat)
    return song.mixdown(room_seconds=1.9, pulse=kick)


# Name, recipe and loudness in LUFS.
TRACKS = {"menu": (menu, -18), "level": (level, -18)}
