"""Every sound effect. Each is stored at the level it has in the game, so cues and sources play it at full volume."""

from collections import namedtuple

import numpy as np

import instruments as band
from synth import (at, bandpass, clock, crackle, drive, drop, fm, glide, hertz, highpass, hold, lowpass, metal, mix,
                   noise, pan, room, saw, seamless, sine, square, strike, swell, uniform, unison, wobble)

Effect = namedtuple("Effect", "recipe level takes loops")
EFFECTS = {}


def effect(level, takes=1, loops=False):
    """Registers a recipe with the loudness of its loudest fifth of a second; the music is at -18 LUFS."""

    def register(recipe):
        EFFECTS[recipe.__name__] = Effect(recipe, level, takes, loops)
        return recipe

    return register


# Layers that many effects share


def thump(start, end, time):
    length = 5 * time
    return drive(sine(length, drop(length, start, end, time / 3)) * strike(length, time), 1.8)


def snap(centre, time):
    return 2 * bandpass(noise(6 * time), centre, 0.9) * strike(6 * time, time, 0.0004)


def whoosh(length, *centres, peak=0.5):
    return 3 * bandpass(noise(length), glide(length, *centres), 1.8) * swell(length, peak)


def zap(start, end, time, ratio=2, index=1.5):
    length = 5 * time
    return fm(length, drop(length, start, end, time * 0.7), ratio, drop(length, index, 0.2, time)) * strike(length, time)


def debris(length, pieces):
    def piece():
        when = uniform(0, 1) ** 1.6
        return at(0.04 + when * length, metal(0.12, uniform(900, 3200), 0.025) * uniform(0.4, 1) * (1 - 0.8 * when))

    return mix(*(piece() for _ in range(pieces)))


def blast(length):
    """An explosion: a crack, a thump, a fireball that darkens, and burning fragments."""
    size = uniform(0.9, 1.1)
    flame = 1 + 16 * lowpass(noise(length), 45)
    fire = lowpass(noise(length), drop(length, 5200 * size, 260, length / 6), 0.9) * flame * strike(length, length / 4)
    embers = bandpass(crackle(length, 260), 2100, 0.8) * strike(length, length / 3.5, 0.03)
    body = thump(190 * size, 40 + 10 / length, min(length / 6, 0.25))
    return drive(mix(0.6 * snap(2400, 0.008), 0.75 * body, 2.2 * fire, 0.6 * embers), 1.7)


def growl(length, *frequencies):
    """The machine's voice: a rough low tone through a mouth that opens and shuts."""
    throat = unison(length, glide(length, *frequencies) * wobble(length, 31, 0.07), 3, 40) + 0.7 * noise(length)
    rasp = drive(throat * wobble(length, 43, 0.5), 2.5)
    mouth = bandpass(rasp, glide(length, 350, 850, 700, 330), 2.5) + 0.6 * bandpass(rasp, glide(length, 900, 1700, 800), 4)
    return (1.8 * mouth + 0.6 * lowpass(rasp, 220)) * hold(length, 0.06, length / 2)


def bite(weight):
    """A slash, two rows of teeth meeting, and armour crumpling between them."""
    crumple = bandpass(crackle(0.3, 1500), glide(0.3, 2600, 600), 1.1) * strike(0.3, 0.08)
    jaws = mix(thump(220, 52, 0.07 * weight), snap(1800, 0.012), 0.7 * metal(0.4, uniform(270, 340) / weight, 0.08),
               at(0.028, 0.8 * snap(3100, 0.009)), 3 * crumple)
    return mix(0.5 * whoosh(0.05, 1500, 6000, peak=0.8), at(0.03, drive(jaws, 2)))


def chime(notes, step, ring=0.1):
    """Bells one after another, fanned from left to right."""
    names = notes.split()
    sides = np.linspace(-0.3, 0.3, len(names))
    return mix(*(at(n * step, pan(band.bell(hertz(name), ring), sides[n])) for n, name in enumerate(names)))


def chord(instrument, notes, held):
    names = notes.split()
    return mix(*(instrument(hertz(name), held) for name in names)) / np.sqrt(len(names))


def sparkle(length, count):
    def glint():
        ping = sine(0.15, hertz(f"{'DEGAB'[int(uniform(0, 5))]}7")) * strike(0.15, 0.035, 0.002)
        return at(uniform(0, length), pan(ping * uniform(0.3, 1), uniform(-0.8, 0.8)))

    return mix(*(glint() for _ in range(count)))


def charge(length, start, end):
    flutter = 0.7 + 0.3 * sine(length, glide(length, 9, 38))
    tone = lowpass(unison(length, glide(length, start, end), 3, 18), glide(length, start * 3, end * 5), 2.5)
    return (0.6 * tone * flutter + 0.4 * sine(length, glide(length, start * 2, end * 2))) * swell(length, 0.93, 1.2)


def blip(note, time):
    length = 6 * time
    return fm(length, hertz(note) * drop(length, 1.15, 1, 0.004), 2, drop(length, 1.2, 0.1, time)) * strike(length, time)


def beam(length):
    buzz = saw(length, 110) + saw(length, 112) + 0.6 * fm(length, 440, 1.5, 2 * wobble(length, 12, 0.5))
    return lowpass(drive(buzz, 1.5), 2200 * wobble(length, 6, 0.3), 2) + 0.5 * bandpass(noise(length), 4200, 2)


# The machine's guns: short, soft on top, and well under the music


@effect(-31, takes=3)
def gun_main():
    return mix(zap(uniform(1500, 1750), 310, 0.028, 1, 1.2), 0.5 * thump(240, 110, 0.018), 0.3 * snap(3000, 0.004))


@effect(-31)
def gun_green():
    pulse = lowpass(square(0.12, drop(0.12, uniform(950, 1100), 240, 0.025), 0.3), drop(0.12, 5000, 700, 0.03), 3)
    return mix(pulse * strike(0.12, 0.03), 0.5 * thump(200, 95, 0.02), 0.2 * snap(2200, 0.004))


@effect(-31)
def gun_blue():
    sizzle = bandpass(noise(0.16), glide(0.16, 6000, 2000), 4) * strike(0.16, 0.05)
    return mix(zap(uniform(2500, 2800), 620, 0.04, 0.5, 2.2), 0.35 * zap(1300, 305, 0.045), 1.2 * sizzle)


@effect(-30.5)
def gun_red():
    smoke = lowpass(noise(0.22), drop(0.22, 4200, 400, 0.035)) * strike(0.22, 0.05)
    return drive(mix(thump(260, 68, 0.04), 1.8 * smoke, 0.4 * zap(700, 150, 0.03), at(0.06, 0.12 * metal(0.1, 900, 0.02))), 1.6)


@effect(-29.5)
def gun_super():
    plasma = lowpass(unison(0.2, drop(0.2, 1200, 190, 0.04), 4, 40), drop(0.2, 7000, 800, 0.05), 2) * strike(0.2, 0.055)
    return drive(mix(plasma, 0.7 * thump(230, 70, 0.035), 0.4 * snap(3600, 0.006)), 1.5)


@effect(-30)
def ricochet():
    whine = sine(0.24, glide(0.24, 3100, 1900, 1400) * wobble(0.24, 55, 0.025)) * strike(0.24, 0.07, 0.005)
    return mix(0.6 * whine, metal(0.08, 1700, 0.015), 0.4 * snap(4000, 0.003))


@effect(-20)
def weapon_switch():
    latch = mix(metal(0.14, 520, 0.025), snap(2400, 0.005), 0.6 * thump(200, 90, 0.02))
    return room(mix(0.6 * latch, at(0.03, 0.5 * charge(0.17, 180, 520)), at(0.2, latch)), 0.5, 0.15)


# Hits and deaths


@effect(-34, takes=3)
def hit():
    return mix(snap(uniform(1500, 2300), 0.006), 0.7 * metal(0.07, uniform(620, 860), 0.014), 0.5 * thump(330, 170, 0.01))


@effect(-25)
def hit_crit():
    return mix(snap(3200, 0.006), metal(0.3, 1320, 0.07), 0.7 * thump(380, 130, 0.022))


@effect(-30)
def shield_down():
    field = fm(0.22, drop(0.22, 520, 780, 0.03), 1.41, drop(0.22, 3, 0.4, 0.05)) * wobble(0.22, 48, 0.4)
    return mix(field * strike(0.22, 0.055), 0.3 * snap(5000, 0.004))


@effect(-22, takes=3)
def explosion_small():
    return mix(blast(0.45), 0.14 * debris(0.25, 4))


@effect(-19, takes=2)
def explosion_medium():
    return room(mix(blast(0.85), at(0.06, 0.4 * blast(0.4)), 0.18 * debris(0.55, 8)), 0.8, 0.18)


@effect(-16)
def explosion_large():
    return room(mix(blast(1.5), at(0.11, 0.55 * blast(0.7)), 0.4 * metal(0.9, 140, 0.25), 0.2 * debris(1.0, 14)), 1.4, 0.25)


@effect(-13.5)
def boss_death():
    chain = (at(when, pan(0.55 * blast(0.6), uniform(-0.7, 0.7))) for when in (0, 0.2, 0.36, 0.58, 0.72))
    failing = lowpass(unison(1.2, glide(1.2, 420, 50), 3, 30), 1400) * hold(1.2, 0.05, 0.4)
    return room(mix(*chain, 0.25 * failing, at(0.98, mix(1.3 * blast(2.4), 0.25 * debris(1.6, 24)))), 2.0, 0.3)


# Enemies: rounder and lower than our guns


@effect(-28, takes=2)
def enemy_shot():
    orb = fm(0.17, glide(0.17, 330, uniform(620, 700), 340, 210), 0.5, 1.6) * strike(0.17, 0.055, 0.004)
    return mix(orb, 0.25 * snap(1200, 0.008))


@effect(-25)
def enemy_shot_heavy():
    orb = fm(0.3, drop(0.3, 520, 130, 0.06), 1.5, drop(0.3, 3.5, 0.8, 0.08)) * strike(0.3, 0.08, 0.003)
    return mix(orb, 0.7 * thump(170, 62, 0.045), 0.5 * snap(900, 0.018))


@effect(-29)
def enemy_charge():
    return charge(0.45, 200, 620)


@effect(-25)
def dive():
    engine = lowpass(unison(0.9, glide(0.9, 760, 680, 420, 260), 3, 22), 2400) * swell(0.9, 0.4)
    return mix(0.4 * engine, whoosh(0.9, 2800, 1900, 500, peak=0.45))


@effect(-23)
def laser_charge():
    return mix(charge(1.0, 130, 880), 0.3 * whoosh(1.0, 600, 6000, peak=0.93))


@effect(-20)
def laser_fire():
    return mix(0.5 * beam(1.2) * hold(1.2, 0.01, 0.4), zap(2600, 180, 0.06, 0.5, 3), 0.7 * thump(180, 60, 0.06))


@effect(-23)
def missile_launch():
    exhaust = bandpass(noise(0.9) + crackle(0.9, 900), glide(0.9, 500, 1700, 2600), 1.1) * strike(0.9, 0.3, 0.05)
    return mix(0.7 * thump(170, 65, 0.04), 0.4 * snap(1300, 0.012), 1.8 * exhaust)


@effect(-22)
def damage_zone():
    flames = lowpass(noise(1.0), glide(1.0, 500, 2400, 900, 400)) + 0.6 * bandpass(crackle(1.0, 120), 2800)
    return mix(0.6 * thump(130, 55, 0.08), 2 * flames * strike(1.0, 0.35, 0.05))


@effect(-20)
def boss_attack():
    clank = mix(metal(0.4, 190, 0.09), 0.6 * snap(1400, 0.01), 0.8 * thump(150, 60, 0.05))
    return room(mix(0.7 * clank, at(0.05, 0.8 * charge(0.5, 70, 240)), at(0.52, clank)), 0.8, 0.2)


@effect(-22)
def warning():
    beep = lowpass(square(0.1, hertz("B5")) + 0.5 * square(0.1, hertz("F5")), 2800) * hold(0.1, 0.004, 0.03)
    return room(mix(beep, at(0.16, beep), at(0.32, beep)), 0.4, 0.15)


@effect(-16)
def boss_warning():
    rise = drop(0.62, 0.72, 1, 0.09)
    horns = unison(0.62, hertz("E4") * rise, 3, 9) + 0.7 * unison(0.62, hertz("Bb4") * rise, 3, 9) + saw(0.62, hertz("E3") * rise)
    siren = lowpass(drive(horns, 1.2), 2100, 1.5) * hold(0.62, 0.03, 0.14)
    return room(mix(*(at(0.72 * n, mix(0.6 * siren, 0.7 * band.war_drum())) for n in range(3))), 1.5, 0.3)


@effect(-23)
def banner():
    return room(mix(0.6 * whoosh(0.24, 500, 3800, peak=0.8), at(0.18, mix(0.6 * band.low_tom(), 0.5 * chord(band.pluck, "E4 B4 E5", 0.25)))), 0.9, 0.3)


# The machine


@effect(-17, takes=2)
def player_hit():
    short = bandpass(square(0.25, 85) * noise(0.25), 2400, 1.5) * strike(0.25, 0.08) * wobble(0.25, 34, 0.9)
    return drive(mix(thump(200, 55, 0.06), 0.9 * metal(0.35, uniform(210, 250), 0.08), 0.7 * snap(1300, 0.014), 1.5 * short), 2)


@effect(-23)
def segment_damaged():
    return mix(metal(0.25, 740, 0.05), 0.6 * snap(2800, 0.008), at(0.04, 0.5 * zap(620, 300, 0.04, 1.41)))


@effect(-16)
def segment_destroyed():
    fading = lowpass(square(0.6, glide(0.6, 660, 110)), 1800) * strike(0.6, 0.25) * wobble(0.6, 16, 0.6)
    return room(mix(blast(0.7), 0.5 * metal(0.6, 880, 0.16), 0.4 * debris(0.4, 12), at(0.08, 0.3 * fading)), 0.9, 0.22)


@effect(-14)
def player_death():
    power_down = lowpass(unison(1.8, glide(1.8, 330, 120, 30), 3, 25), glide(1.8, 3000, 200), 2) * hold(1.8, 0.02, 0.7)
    return room(mix(blast(1.8), at(0.1, 0.55 * growl(1.4, 120, 95, 42)), 0.25 * power_down, at(0.42, 0.6 * blast(0.9)),
                    0.2 * debris(1.4, 18)), 1.8, 0.3)


@effect(-22)
def revive_tick():
    return room(mix(blip("A5", 0.04), 0.5 * thump(150, 75, 0.035)), 0.4, 0.15)


@effect(-18)
def revive_start():
    heartbeat = (at(when, 0.6 * thump(110, 50, 0.05)) for when in (0, 0.17, 0.55, 0.69, 0.95, 1.06))
    return room(mix(*heartbeat, 0.8 * charge(1.3, 82, 494), 0.6 * band.riser(1.3)), 1.2, 0.3)


@effect(-15)
def revive_finish():
    return room(mix(thump(200, 48, 0.14), 0.6 * chord(band.horn, "E3 B3 E4 G#4 B4", 0.6), 0.5 * growl(0.8, 70, 115, 80),
                    0.5 * band.crash(), 0.15 * sparkle(0.8, 12)), 1.5, 0.3)


@effect(-15)
def outro_nova():
    wave = mix(thump(160, 36, 0.3), 0.6 * blast(1.4), 0.7 * whoosh(1.6, 6000, 1200, 250, peak=0.05), 0.14 * sparkle(1.1, 18))
    return room(mix(0.6 * charge(0.3, 220, 1320), at(0.28, wave)), 1.8, 0.35)


@effect(-17)
def roar():
    return room(growl(1.2, 62, 108, 96, 55), 1.2, 0.3)


# The chomp


@effect(-18)
def chomp_start():
    blades = metal(0.5, 1480, 0.14) * np.minimum(clock(0.5) / 0.05, 1)
    return room(mix(0.8 * growl(0.5, 70, 125, 150), 0.7 * whoosh(0.4, 300, 4200, peak=0.7), at(0.16, 0.3 * blades),
                    0.6 * thump(130, 45, 0.09)), 0.8, 0.25)


@effect(-16, takes=3)
def chomp_bite():
    return room(bite(1), 0.4, 0.12)


@effect(-13.5)
def chomp_final():
    return room(mix(bite(1.7), at(0.05, mix(0.7 * blast(1.1), 0.6 * thump(110, 36, 0.22), 0.2 * debris(0.7, 10)))), 1.4, 0.3)


@effect(-20)
def chomp_finish():
    steam = highpass(lowpass(noise(0.6), glide(0.6, 8000, 2500)), 1500) * strike(0.6, 0.18, 0.03)
    return room(mix(growl(0.55, 105, 80, 52), 0.5 * steam, 0.4 * metal(0.2, 380, 0.04)), 0.8, 0.2)


@effect(-18)
def chomp_ready():
    flare = mix(0.5 * chime("E5 B5 E6", 0.045, 0.4), 0.7 * thump(160, 62, 0.07), 0.4 * chord(band.power_chord, "E3", 0.35))
    return room(mix(0.5 * charge(0.16, 247, 660), at(0.14, flare)), 1.0, 0.3)


@effect(-32, loops=True)
def chomp_loop():
    hum = lowpass(saw(4, 82) + saw(4, 82.5) + 0.6 * saw(4, 123.5), 620 * wobble(4, 2.5, 0.45), 2.5)
    glow = (sine(4, 659) + 0.6 * sine(4, 988)) * wobble(4, 5, 0.7)
    return seamless(hum + 0.12 * glow + 0.35 * bandpass(crackle(4, 40), 3400, 2), 2)


# Pickups, in the key of the level's music


@effect(-29)
def pickup_coin():
    return mix(0.7 * blip("B5", 0.018), at(0.045, mix(blip("E6", 0.05), 0.2 * metal(0.2, 2637, 0.05))))


@effect(-23)
def pickup_gem():
    return room(mix(chime("E6 G6 B6 E7", 0.04, 0), 0.3 * sparkle(0.25, 5)), 0.7, 0.3)


@effect(-21)
def pickup_health():
    warmth = (sine(0.55, glide(0.55, 294, 392, 392, 392)) + 0.5 * sine(0.55, 587)) * swell(0.55, 0.25)
    return room(mix(chime("G4 B4 D5 G5", 0.07), 0.8 * warmth), 0.9, 0.3)


@effect(-23)
def pickup_charge():
    surge = fm(0.2, glide(0.2, 247, 660, 988), 2, 1.3) * swell(0.2, 0.55, 1)
    return room(mix(0.7 * surge, at(0.11, blip("B5", 0.06)), 0.5 * thump(170, 90, 0.025)), 0.5, 0.2)


@effect(-20)
def pickup_bolt():
    arc = bandpass(crackle(0.25, 2200), glide(0.25, 1800, 6000), 2) * strike(0.25, 0.09) * wobble(0.25, 45, 0.8)
    return room(mix(2.5 * arc, 0.5 * zap(300, 1320, 0.04), at(0.05, 0.6 * chime("A5 E6 A6", 0.055))), 0.8, 0.25)


@effect(-19)
def pickup_weapon():
    run = (at(0.055 * n, band.pluck(hertz(name), 0.1)) for n, name in enumerate("E4 B4 E5 G5 B5".split()))
    return room(mix(*run, at(0.28, 0.6 * chord(band.bell, "B5 E6", 0.3)), 0.5 * metal(0.15, 480, 0.03)), 0.9, 0.3)


@effect(-16)
def pickup_super():
    power = mix(chord(band.lead, "E4 B4 E5", 0.45), thump(190, 50, 0.1), 0.5 * band.crash(), 0.25 * sparkle(0.6, 12))
    return room(mix(charge(0.26, 165, 660), at(0.24, power)), 1.2, 0.3)


# The interface


@effect(-25)
def button():
    return room(mix(0.8 * blip("D5", 0.014), at(0.028, 0.7 * blip("A5", 0.022)), 0.4 * snap(3000, 0.002), 0.5 * thump(260, 140, 0.012)), 0.25, 0.1)


@effect(-26)
def button_back():
    return room(mix(0.7 * blip("D5", 0.014), at(0.035, 0.8 * blip("A4", 0.024)), 0.3 * snap(2200, 0.002), 0.5 * thump(220, 120, 0.012)), 0.25, 0.1)


@effect(-27)
def toggle():
    return mix(0.6 * snap(2000, 0.002), 0.5 * thump(320, 200, 0.008), at(0.04, mix(0.6 * snap(3400, 0.002), blip("D6", 0.012))))


@effect(-28)
def swipe():
    return mix(whoosh(0.18, 700, 2800, peak=0.45), at(0.13, 0.3 * blip("A5", 0.01)))


@effect(-26)
def panel_open():
    seat = mix(0.5 * thump(200, 110, 0.02), 0.3 * metal(0.2, 587, 0.04))
    return room(mix(0.7 * whoosh(0.22, 350, 2600, peak=0.7), 0.3 * charge(0.18, 147, 294), at(0.17, seat)), 0.5, 0.18)


@effect(-27)
def panel_close():
    return room(mix(0.7 * whoosh(0.2, 2400, 350, peak=0.3), at(0.13, 0.5 * thump(170, 85, 0.022))), 0.4, 0.15)


@effect(-19)
def card_show():
    deal = (at(0.09 * n, pan(0.5 * whoosh(0.12, 1200, 5000, peak=0.7), 0.5 * (n - 1))) for n in range(3))
    return room(mix(*deal, at(0.06, 0.6 * chime("G5 B5 D6 G6", 0.08, 0.3)), 0.4 * chord(band.strings, "G3 D4 B4", 0.35)), 1.2, 0.35)


@effect(-18)
def card_pick():
    return room(mix(0.8 * thump(220, 70, 0.05), 0.4 * snap(2600, 0.006), 0.5 * chord(band.pluck, "G4 D5", 0.08),
                    at(0.08, mix(0.7 * chord(band.bell, "G5 D6 G6", 0.35), 0.2 * sparkle(0.35, 7)))), 1.0, 0.3)


@effect(-19)
def purchase():
    coins = (at(0.035 * n, pan(0.4 * metal(0.18, uniform(2000, 3100), 0.045), uniform(-0.5, 0.5))) for n in range(6))
    return room(mix(*coins, 0.6 * thump(220, 90, 0.03), at(0.1, 0.7 * chime("A5 D6", 0.08, 0.25))), 0.8, 0.25)


@effect(-14.5)
def evolve():
    forge = (at(when, 0.45 * band.anvil()) for when in (0, 0.26, 0.48))
    reveal = mix(0.8 * chord(band.horn, "D3 A3 D4 F#4 A4 D5", 0.9), 0.5 * chord(band.choir, "D4 A4 F#5", 0.9), band.war_drum(),
                 0.6 * band.crash(), 0.2 * sparkle(1.1, 20))
    return room(mix(*forge, 0.6 * charge(0.72, 110, 587), at(0.7, reveal)), 1.8, 0.35)


@effect(-18)
def unlock():
    bolt = mix(metal(0.12, 620, 0.02), 0.7 * snap(2600, 0.004))
    return room(mix(0.6 * bolt, at(0.09, bolt), at(0.18, mix(0.6 * chime("D5 A5 D6 F#6 A6", 0.07, 0.4), 0.15 * sparkle(0.7, 9)))), 1.3, 0.35)


@effect(-24)
def error():
    def buzz(note, length):
        return lowpass(square(length, hertz(note)) + saw(length, hertz(note) * 1.015), 1200) * hold(length, 0.005, 0.05)

    return mix(buzz("A3", 0.11), at(0.13, buzz("F3", 0.2)))


@effect(-21)
def mail():
    return room(chime("A5 D6 F#6", 0.11, 0.35), 1.0, 0.25)


@effect(-16)
def start_button():
    return room(mix(0.9 * band.war_drum(), 0.4 * band.anvil(), 0.6 * chord(band.horn, "D3 A3 D4", 0.3),
                    at(0.05, 0.5 * whoosh(0.7, 300, 4500, peak=0.6))), 1.3, 0.3)


@effect(-17)
def level_start():
    turbines = lowpass(unison(1.3, glide(1.3, 41, 110, 165), 5, 25), glide(1.3, 250, 2400, 900), 2) * swell(1.3, 0.55, 1.2)
    return room(mix(0.6 * turbines, 0.6 * whoosh(1.3, 200, 2600, 900), at(0.45, 0.7 * growl(0.9, 66, 110, 70))), 1.2, 0.25)


@effect(-14.5)
def victory():
    score = ((0, "G3 B3 D4 G4", 0.1), (0.15, "G3 B3 D4 G4", 0.1), (0.3, "G3 B3 D4 G4", 0.1), (0.45, "C3 G3 E4 G4 C5", 0.38),
             (0.9, "D3 A3 F#4 A4 D5", 0.38), (1.35, "E2 E3 B3 G#4 B4 E5", 1.3))
    brass = (at(when, chord(band.horn, notes, held) * (0.8 if held < 0.2 else 1)) for when, notes, held in score)
    drums = (at(when, mix(0.7 * band.war_drum(), 0.4 * band.snare())) for when in (0.45, 0.9, 1.35))
    roll = (at(0.075 * n, 0.25 * band.snare()) for n in range(6))
    glory = mix(0.7 * band.crash(), 0.4 * chord(band.choir, "E4 G#4 B4", 1.2), 0.3 * chime("E5 G#5 B5 E6 G#6 B6", 0.08, 0.5))
    return room(mix(*brass, *drums, *roll, at(1.35, glory)), 2.0, 0.35)


@effect(-16)
def defeat():
    score = ((0, "E3 G3 B3 G4", 0.5), (0.55, "C3 A3 F#4", 0.5), (1.1, "B2 F#3 D#4", 0.5), (1.65, "E2 B2 G3 E4", 1.3))
    brass = (at(when, lowpass(chord(band.horn, notes, held), 1500)) for when, notes, held in score)
    toll = mix(band.war_drum(), 0.5 * metal(2.0, hertz("E3"), 0.7), 0.4 * chord(band.choir, "E3 B3 G4", 1.2))
    return room(mix(*brass, 0.7 * band.war_drum(), at(1.65, toll)), 2.2, 0.4)


@effect(-29, loops=True)
def count_loop():
    return mix(np.zeros_like(clock(0.48)), *(at(0.06 * n, blip("E6" if n % 2 else "B5", 0.009)) for n in range(8)))


@effect(-21)
def count_finish():
    return room(mix(chord(band.bell, "E6 B6", 0.15), 0.5 * thump(240, 110, 0.025)), 0.7, 0.25)


@effect(-21)
def reward():
    return room(mix(0.8 * thump(210, 75, 0.04), 0.4 * snap(2200, 0.006), 0.6 * chime("B5 E6", 0.06), 0.15 * sparkle(0.25, 5)), 0.7, 0.25)


# The splash videos' sound tracks, which are stored inside the videos


def _fit_splash(sound):
    return sound[: len(clock(1.9))] * hold(1.9, 0.002, 0.5)[:, None]


def splash_studio():
    stroke = mix(0.6 * thump(170, 60, 0.08), 0.6 * chime("D5 A5 D6 E6 A6", 0.075, 0.7), 0.4 * chord(band.strings, "D3 A3 F#4", 0.6))
    return _fit_splash(room(mix(0.5 * whoosh(0.45, 500, 5000, peak=0.8), at(0.4, stroke)), 1.5, 0.35))


def splash_game():
    slam = mix(bite(1.7), 0.7 * band.war_drum(), 0.7 * chord(band.horn, "D2 D3 A3 D4", 0.7), 0.4 * band.crash())
    return _fit_splash(room(mix(0.7 * growl(0.6, 60, 100, 135), 0.6 * band.riser(0.55), at(0.52, slam)), 1.5, 0.3))


SPLASHES = {recipe.__name__: Effect(recipe, -16, 1, False) for recipe in (splash_studio, splash_game)}
