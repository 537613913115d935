#!/usr/bin/env python3
"""Writes the gun catalogue under assets/Resources from the one table below.

Per gun: GunsInfos/Weapon <id>/Weapon_<id>.json (the record), four skin records
Weapon_<id>_<A..D>.json beside it, and four weapon templates Weapon_<id>/Weapon_<A..D>.json.
Output is deterministic: fixed key order, rounded floats, no timestamps.

Usage: generate_catalogue.py [--out DIR]   (default: assets/Resources of this repo)
"""

import argparse
import json
import os
import sys

SKINS = ("A", "B", "C", "D")

# id order is the menu order. Columns: name, place of origin, in service, designed, length,
# clip size, kind (see KINDS), cyclic rate in rounds per minute for automatic guns (None
# otherwise; the fire delay is then the kind's).
GUNS = [
    ("Glock 17", "Austria", "1982–present", "1979–1982", "186 mm", 17, "pistol", None),
    ("Colt M1911", "United States", "1911–present", "1904–1911", "216 mm", 7, "pistol", None),
    ("Beretta 92", "Italy", "1975–present", "1972–1975", "217 mm", 15, "pistol", None),
    ("Desert Eagle", "United States, Israel", "1983–present", "1979–1983", "269 mm", 7, "magnum", None),
    ("Walther PPK", "Germany", "1931–present", "1929–1931", "155 mm", 7, "pistol", None),
    ("SIG Sauer P226", "Switzerland, West Germany", "1984–present", "1980–1984", "196 mm", 15, "pistol", None),
    ("Smith & Wesson Model 29", "United States", "1955–present", "1954–1955", "302 mm", 6, "revolver", None),
    ("FN Five-seven", "Belgium", "2000–present", "1993–1998", "208 mm", 20, "pistol", None),
    ("Makarov PM", "Soviet Union", "1951–present", "1947–1951", "161 mm", 8, "pistol", None),
    ("Luger P08", "German Empire", "1908–1945", "1898–1904", "222 mm", 8, "pistol", None),
    ("AK-47", "Soviet Union", "1949–present", "1945–1947", "880 mm", 30, "assault", 600),
    ("AK-74", "Soviet Union", "1974–present", "1970–1974", "943 mm", 30, "assault", 650),
    ("M16", "United States", "1964–present", "1956–1959", "1,000 mm", 30, "assault", 750),
    ("M4 carbine", "United States", "1994–present", "1983–1993", "840 mm", 30, "assault", 800),
    ("FN SCAR", "Belgium", "2009–present", "2004", "889 mm", 30, "assault", 625),
    ("Steyr AUG", "Austria", "1978–present", "1977", "790 mm", 30, "bullpup", 680),
    ("FAMAS", "France", "1978–present", "1967–1971", "757 mm", 25, "bullpup", 1000),
    ("HK G36", "Germany", "1997–present", "1990–1995", "999 mm", 30, "assault", 750),
    ("IMI Galil", "Israel", "1972–present", "1969", "979 mm", 35, "assault", 650),
    ("FN FAL", "Belgium", "1953–present", "1947–1953", "1,090 mm", 20, "assault", 650),
    ("StG 44", "Germany", "1943–1945", "1938–1943", "940 mm", 30, "assault", 550),
    ("L85A2", "United Kingdom", "1985–present", "1976–1985", "785 mm", 30, "bullpup", 650),
    ("HK MP5", "West Germany", "1966–present", "1964–1966", "680 mm", 30, "smg", 800),
    ("Uzi", "Israel", "1954–present", "1948", "650 mm", 32, "smg", 600),
    ("Thompson M1928", "United States", "1938–present", "1917–1920", "852 mm", 30, "smg", 700),
    ("FN P90", "Belgium", "1991–present", "1986–1990", "500 mm", 50, "bullpup_smg", 900),
    ("MP 40", "Germany", "1938–1945", "1938", "833 mm", 32, "smg", 550),
    ("PPSh-41", "Soviet Union", "1941–1960s", "1940", "843 mm", 71, "smg", 1000),
    ("MAC-10", "United States", "1970–present", "1964", "548 mm", 30, "smg", 1100),
    ("M1 Garand", "United States", "1936–1958", "1928", "1,100 mm", 8, "semi_rifle", None),
    ("Karabiner 98k", "Germany", "1935–1945", "1935", "1,110 mm", 5, "bolt", None),
    ("Mosin–Nagant", "Russian Empire", "1891–present", "1882–1891", "1,232 mm", 5, "bolt", None),
    ("Dragunov SVD", "Soviet Union", "1963–present", "1958–1963", "1,225 mm", 10, "sniper_semi", None),
    ("Barrett M82", "United States", "1989–present", "1980", "1,448 mm", 10, "sniper_semi", None),
    ("AI AWM", "United Kingdom", "1996–present", "1996", "1,230 mm", 5, "sniper_bolt", None),
    ("M14", "United States", "1959–present", "1954–1959", "1,181 mm", 20, "semi_rifle", None),
    ("Lee–Enfield", "United Kingdom", "1895–present", "1895", "1,132 mm", 10, "bolt", None),
    ("M1903 Springfield", "United States", "1903–1957", "1901–1903", "1,098 mm", 5, "bolt", None),
    ("Remington 870", "United States", "1951–present", "1949–1950", "1,060 mm", 6, "pump", None),
    ("Mossberg 500", "United States", "1961–present", "1960", "1,010 mm", 6, "pump", None),
    ("Franchi SPAS-12", "Italy", "1979–2000", "1979", "1,041 mm", 8, "pump", None),
    ("Benelli M4", "Italy", "1999–present", "1998", "1,010 mm", 7, "semi_shotgun", None),
    ("Saiga-12", "Russia", "1997–present", "1990s", "1,145 mm", 8, "semi_shotgun", None),
    ("M67 grenade", "United States", "1968–present", "1968", "90 mm", 1, "grenade", None),
    ("Mk 2 grenade", "United States", "1918–1969", "1918", "111 mm", 1, "grenade", None),
    ("M18 smoke grenade", "United States", "1942–present", "1942", "145 mm", 1, "smoke", None),
]

# Per kind: gun type, sound clips, timings, look. A timing given as None is left out of the
# template so the weapon keeps its initial value (fireDelay 0.7, reloadTime 1.5,
# vibrationDuration 200, flashDuration 0.2, chamberDistance 0).
KINDS = {
    "pistol": dict(gunType="Pistol", family="pistol", fireDelay=0.3, reloadTime=1.2,
                   vibrationDuration=90, flashDuration=0.1, chamberDistance=0.25,
                   useShellSound=True, muzzleFlash=1, look="pistol", size=(3.4, 2.4)),
    "magnum": dict(gunType="Pistol", family="pistol", fireDelay=0.45, reloadTime=1.6,
                   vibrationDuration=160, flashDuration=0.15, chamberDistance=0.35,
                   useShellSound=True, muzzleFlash=2, look="pistol", size=(4.0, 2.6)),
    "revolver": dict(gunType="Pistol", family="pistol", fireDelay=0.6, reloadTime=2.2,
                     vibrationDuration=170, flashDuration=0.15, chamberDistance=None,
                     useShellSound=False, muzzleFlash=2, look="revolver", size=(4.4, 2.4)),
    "assault": dict(gunType="Assult_Rifle", family="assault", fireDelay=0.1, reloadTime=1.5,
                    vibrationDuration=70, flashDuration=0.06, chamberDistance=0.15,
                    useShellSound=True, muzzleFlash=2, look="assault", size=(8.6, 3.0)),
    "bullpup": dict(gunType="Assult_Rifle", family="assault", fireDelay=0.1, reloadTime=1.6,
                    vibrationDuration=70, flashDuration=0.06, chamberDistance=0.15,
                    useShellSound=True, muzzleFlash=2, look="bullpup", size=(7.4, 2.8)),
    "smg": dict(gunType="Assult_Rifle", family="smg", fireDelay=0.07, reloadTime=1.3,
                vibrationDuration=60, flashDuration=0.05, chamberDistance=0.12,
                useShellSound=True, muzzleFlash=1, look="smg", size=(6.2, 2.8)),
    "bullpup_smg": dict(gunType="Assult_Rifle", family="smg", fireDelay=0.07, reloadTime=1.4,
                        vibrationDuration=60, flashDuration=0.05, chamberDistance=0.1,
                        useShellSound=True, muzzleFlash=1, look="bullpup", size=(5.6, 2.4)),
    "semi_rifle": dict(gunType="Rifle", family="rifle", fireDelay=0.4, reloadTime=2.0,
                       vibrationDuration=160, flashDuration=0.15, chamberDistance=0.3,
                       useShellSound=True, muzzleFlash=2, look="rifle", size=(9.6, 2.2)),
    "bolt": dict(gunType="Rifle", family="rifle", fireDelay=1.2, reloadTime=2.4,
                 vibrationDuration=200, flashDuration=0.2, chamberDistance=0.4,
                 useShellSound=True, muzzleFlash=2, look="rifle", size=(9.8, 2.2)),
    "sniper_semi": dict(gunType="Rifle", family="rifle", fireDelay=0.8, reloadTime=2.2,
                        vibrationDuration=230, flashDuration=0.25, chamberDistance=0.35,
                        useShellSound=True, muzzleFlash=3, look="sniper", size=(9.8, 2.8)),
    "sniper_bolt": dict(gunType="Rifle", family="rifle", fireDelay=1.3, reloadTime=2.5,
                        vibrationDuration=240, flashDuration=0.25, chamberDistance=0.45,
                        useShellSound=True, muzzleFlash=3, look="sniper", size=(9.8, 2.8)),
    "pump": dict(gunType="Shotgun", family="shotgun", fireDelay=0.9, reloadTime=2.0,
                 vibrationDuration=250, flashDuration=0.3, chamberDistance=0.35,
                 useShellSound=True, muzzleFlash=3, look="shotgun", size=(9.2, 2.2)),
    "semi_shotgun": dict(gunType="Shotgun", family="shotgun", fireDelay=0.5, reloadTime=2.0,
                         vibrationDuration=230, flashDuration=0.25, chamberDistance=0.3,
                         useShellSound=True, muzzleFlash=3, look="shotgun", size=(9.0, 2.4)),
    # The fire delay of a grenade is the length of its countdown.
    "grenade": dict(gunType="Grenade", family="grenade", fireDelay=4.0, reloadTime=None,
                    vibrationDuration=250, flashDuration=0.5, chamberDistance=None,
                    useShellSound=False, muzzleFlash=4, look="grenade", size=(1.8, 2.6)),
    "smoke": dict(gunType="SmokeGrenade", family="smoke", fireDelay=2.0, reloadTime=None,
                  vibrationDuration=None, flashDuration=0.3, chamberDistance=None,
                  useShellSound=False, muzzleFlash=1, look="smoke", size=(1.6, 2.8)),
}

SOUNDS = {  # family -> (fireSound, reloadSound, shellAudio)
    "pistol": ("fire_pistol", "reload_pistol", "shell_small"),
    "assault": ("fire_assault", "reload_assault", "shell_rifle"),
    "smg": ("fire_smg", "reload_smg", "shell_small"),
    "rifle": ("fire_rifle", "reload_rifle", "shell_rifle"),
    "shotgun": ("fire_shotgun", "reload_shotgun", "shell_shotgun"),
    "grenade": ("explosion", "grenade_pin", "grenade_lever"),
    "smoke": ("smoke_hiss", "grenade_pin", "grenade_lever"),
}

# Colour roles per skin: metal (barrel, slide), body, grip, accent (magazine, details).
PALETTES = {
    "A": {"metal": "#2b2b2b", "body": "#3c3c3c", "grip": "#1a1a1a", "accent": "#6e6e6e"},  # factory
    "B": {"metal": "#8b7355", "body": "#d2b48c", "grip": "#a68a5b", "accent": "#c2a878"},  # desert
    "C": {"metal": "#2f3b1f", "body": "#4b5320", "grip": "#6b4f2a", "accent": "#3b4a27"},  # woodland camo
    "D": {"metal": "#b8860b", "body": "#d4af37", "grip": "#8b6914", "accent": "#ffd700"},  # gold
}

PIXELS_PER_UNIT = 100


def r(v):
    """Rounds so that regenerating writes the same digits."""
    return round(float(v), 3)


def rect(role, x, y, w, h):
    return {"kind": "rect", "x": r(x), "y": r(y), "w": r(w), "h": r(h), "color": role}


def ellipse(role, x, y, w, h):
    return {"kind": "ellipse", "x": r(x), "y": r(y), "w": r(w), "h": r(h), "color": role}


def poly(role, points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return {"kind": "poly", "x": r(min(xs)), "y": r(min(ys)), "w": r(max(xs) - min(xs)),
            "h": r(max(ys) - min(ys)), "color": role, "points": [[r(a), r(b)] for a, b in points]}


# Whole-gun silhouettes in a 0..1 box, muzzle to the right, y downwards.
LOOKS = {
    "pistol": [
        rect("metal", 0.05, 0.12, 0.9, 0.22),                                # slide
        rect("body", 0.12, 0.34, 0.7, 0.12),                                 # frame
        poly("grip", [(0.12, 0.46), (0.4, 0.46), (0.34, 0.95), (0.06, 0.95)]),
        ellipse("accent", 0.4, 0.44, 0.18, 0.16),                            # trigger guard
    ],
    "revolver": [
        rect("metal", 0.35, 0.2, 0.62, 0.14),                                # barrel
        ellipse("accent", 0.25, 0.15, 0.22, 0.3),                            # cylinder
        rect("body", 0.12, 0.18, 0.2, 0.3),                                  # frame
        poly("grip", [(0.12, 0.45), (0.3, 0.45), (0.22, 0.95), (0.03, 0.92)]),
    ],
    "assault": [
        poly("grip", [(0.0, 0.3), (0.2, 0.32), (0.2, 0.5), (0.02, 0.62)]),  # stock
        rect("body", 0.2, 0.25, 0.4, 0.22),                                  # receiver
        rect("accent", 0.6, 0.28, 0.18, 0.15),                               # handguard
        rect("metal", 0.78, 0.32, 0.22, 0.06),                               # barrel
        poly("accent", [(0.42, 0.47), (0.52, 0.47), (0.58, 0.85), (0.47, 0.88)]),  # magazine
        poly("grip", [(0.3, 0.47), (0.38, 0.47), (0.34, 0.75), (0.26, 0.73)]),
    ],
    "bullpup": [
        rect("body", 0.0, 0.25, 0.75, 0.25),                                 # stock and receiver
        rect("metal", 0.75, 0.32, 0.25, 0.07),                               # barrel
        rect("accent", 0.12, 0.5, 0.12, 0.35),                               # magazine behind grip
        poly("grip", [(0.42, 0.5), (0.5, 0.5), (0.47, 0.8), (0.39, 0.78)]),
        rect("metal", 0.3, 0.12, 0.3, 0.13),                                 # carry handle
    ],
    "smg": [
        rect("grip", 0.0, 0.3, 0.25, 0.08),                                  # folding stock
        rect("body", 0.25, 0.22, 0.45, 0.22),
        rect("metal", 0.7, 0.28, 0.3, 0.07),
        rect("accent", 0.48, 0.44, 0.1, 0.48),                               # straight magazine
        poly("grip", [(0.3, 0.44), (0.4, 0.44), (0.36, 0.78), (0.26, 0.76)]),
    ],
    "rifle": [
        poly("grip", [(0.0, 0.35), (0.3, 0.4), (0.3, 0.6), (0.0, 0.75)]),   # stock
        rect("body", 0.3, 0.38, 0.4, 0.16),
        rect("metal", 0.3, 0.3, 0.7, 0.08),                                  # barrel
        rect("accent", 0.42, 0.54, 0.08, 0.14),                              # magazine well
        rect("metal", 0.38, 0.22, 0.06, 0.08),                               # bolt handle
    ],
    "sniper": [
        poly("grip", [(0.0, 0.38), (0.3, 0.42), (0.3, 0.62), (0.0, 0.78)]),
        rect("body", 0.3, 0.4, 0.38, 0.16),
        rect("metal", 0.3, 0.32, 0.7, 0.08),
        rect("accent", 0.35, 0.14, 0.3, 0.12),                               # scope
        rect("accent", 0.44, 0.56, 0.1, 0.18),                               # box magazine
    ],
    "shotgun": [
        poly("grip", [(0.0, 0.35), (0.28, 0.4), (0.28, 0.6), (0.0, 0.75)]),
        rect("body", 0.28, 0.36, 0.25, 0.2),
        rect("metal", 0.53, 0.34, 0.47, 0.08),                               # barrel
        rect("metal", 0.53, 0.44, 0.4, 0.07),                                # magazine tube
        rect("accent", 0.58, 0.42, 0.2, 0.12),                               # fore-end
    ],
    "grenade": [
        ellipse("body", 0.15, 0.25, 0.7, 0.72),                              # body
        rect("metal", 0.38, 0.12, 0.24, 0.15),                               # fuse head
        poly("accent", [(0.6, 0.12), (0.7, 0.12), (0.82, 0.6), (0.74, 0.62)]),  # lever
        ellipse("metal", 0.15, 0.02, 0.2, 0.18),                             # pin ring
    ],
    "smoke": [
        rect("body", 0.2, 0.22, 0.6, 0.76),                                  # canister
        rect("accent", 0.2, 0.5, 0.6, 0.1),                                  # colour band
        rect("metal", 0.35, 0.1, 0.3, 0.12),
        poly("accent", [(0.62, 0.1), (0.72, 0.1), (0.84, 0.6), (0.76, 0.62)]),  # lever
        ellipse("metal", 0.15, 0.0, 0.2, 0.16),
    ],
}

# Parts as (width, height) fractions of the gun's size, and centre positions local to the
# weapon as fractions of the size (y up). Chamber on top of the body, magazine below it,
# the magazine's reload point further below.
PART_LAYOUT = {
    "pistol":   dict(body=(0.8, 0.3, 0.0, 0.1), grip=(0.3, 0.5, -0.22, -0.3),
                     chamber=(0.85, 0.18, 0.0, 0.3), magzine=(0.2, 0.4, -0.22, -0.32)),
    "revolver": dict(body=(0.6, 0.3, 0.1, 0.1), grip=(0.28, 0.5, -0.3, -0.3),
                     chamber=(0.22, 0.3, -0.15, 0.2), magzine=(0.2, 0.25, -0.15, -0.12)),
    "assault":  dict(body=(0.45, 0.22, -0.1, 0.1), grip=(0.1, 0.28, -0.18, -0.1),
                     chamber=(0.3, 0.08, -0.1, 0.25), magzine=(0.14, 0.38, 0.02, -0.2)),
    "bullpup":  dict(body=(0.75, 0.25, -0.12, 0.1), grip=(0.1, 0.3, -0.04, -0.15),
                     chamber=(0.3, 0.1, -0.05, 0.28), magzine=(0.12, 0.35, -0.32, -0.18)),
    "smg":      dict(body=(0.45, 0.22, -0.03, 0.1), grip=(0.12, 0.34, -0.15, -0.12),
                     chamber=(0.3, 0.08, -0.03, 0.25), magzine=(0.1, 0.48, 0.03, -0.2)),
    "rifle":    dict(body=(0.4, 0.16, 0.0, 0.05), grip=(0.3, 0.35, -0.35, -0.05),
                     chamber=(0.2, 0.08, -0.05, 0.2), magzine=(0.08, 0.14, -0.04, -0.1)),
    "sniper":   dict(body=(0.38, 0.16, 0.0, 0.05), grip=(0.3, 0.36, -0.35, -0.05),
                     chamber=(0.2, 0.08, -0.05, 0.2), magzine=(0.1, 0.18, 0.0, -0.12)),
    "shotgun":  dict(body=(0.25, 0.2, -0.1, 0.05), grip=(0.28, 0.35, -0.36, -0.05),
                     chamber=(0.2, 0.12, 0.18, 0.18), magzine=(0.4, 0.07, 0.23, -0.06)),
    "grenade":  dict(body=(0.7, 0.72, 0.0, -0.1), grip=(0.12, 0.5, 0.28, 0.1),
                     chamber=(0.24, 0.15, 0.0, 0.32), magzine=(0.24, 0.08, 0.0, -0.5)),
    "smoke":    dict(body=(0.6, 0.76, 0.0, -0.1), grip=(0.12, 0.5, 0.28, 0.1),
                     chamber=(0.3, 0.12, 0.0, 0.34), magzine=(0.3, 0.08, 0.0, -0.52)),
}

PART_ART = {  # what each part sprite draws, in its own 0..1 box
    "body": [rect("body", 0.0, 0.0, 1.0, 1.0), rect("accent", 0.1, 0.35, 0.5, 0.15)],
    "grip": [poly("grip", [(0.15, 0.0), (0.95, 0.0), (0.8, 1.0), (0.0, 1.0)])],
    "chamber": [rect("metal", 0.0, 0.0, 1.0, 1.0), rect("accent", 0.6, 0.2, 0.2, 0.6)],
    "magzine": [rect("accent", 0.0, 0.0, 1.0, 1.0), rect("metal", 0.0, 0.85, 1.0, 0.15)],
}

AMMO_ART = {  # family -> (bullet shapes, shell shapes, width, height); fixed colours
    "pistol": ([rect("#b87333", 0.2, 0.3, 0.6, 0.7), ellipse("#b87333", 0.2, 0.05, 0.6, 0.5)],
               [rect("#7a5a2a", 0.2, 0.3, 0.6, 0.7)], 24, 56),
    "assault": ([rect("#c9a23a", 0.25, 0.35, 0.5, 0.65), poly("#b87333", [(0.25, 0.35), (0.5, 0.0), (0.75, 0.35)])],
                [rect("#7a5a2a", 0.25, 0.35, 0.5, 0.65)], 20, 72),
    "smg": ([rect("#c9a23a", 0.2, 0.3, 0.6, 0.7), ellipse("#b87333", 0.2, 0.05, 0.6, 0.5)],
            [rect("#7a5a2a", 0.2, 0.3, 0.6, 0.7)], 22, 52),
    "rifle": ([rect("#c9a23a", 0.28, 0.3, 0.44, 0.7), poly("#b87333", [(0.28, 0.3), (0.5, 0.0), (0.72, 0.3)])],
              [rect("#7a5a2a", 0.28, 0.3, 0.44, 0.7)], 20, 88),
    "shotgun": ([rect("#b22222", 0.1, 0.0, 0.8, 0.8), rect("#c9a23a", 0.1, 0.8, 0.8, 0.2)],
                [rect("#5a1a1a", 0.1, 0.0, 0.8, 0.8), rect("#7a5a2a", 0.1, 0.8, 0.8, 0.2)], 32, 64),
    "grenade": ([ellipse("#4b5320", 0.1, 0.25, 0.8, 0.75), rect("#555555", 0.35, 0.05, 0.3, 0.2)],
                [ellipse("#3a3a3a", 0.1, 0.25, 0.8, 0.75)], 40, 52),
    "smoke": ([rect("#556b2f", 0.15, 0.2, 0.7, 0.8), rect("#dddddd", 0.15, 0.5, 0.7, 0.1)],
              [rect("#3a3a3a", 0.15, 0.2, 0.7, 0.8)], 36, 56),
}


def coloured(shapes, palette):
    out = []
    for s in shapes:
        s = dict(s)
        s["color"] = palette.get(s["color"], s["color"])
        out.append(s)
    return out


def sprite(name, width, height, shapes):
    return {"name": name, "width": int(width), "height": int(height), "art": {"shapes": shapes}}


def gun_sprite(gid, skin, kind):
    k = KINDS[kind]
    w, h = k["size"]
    name = "gun_%d" % gid if skin is None else "gun_%d_%s" % (gid, skin)
    palette = PALETTES[skin or "A"]
    return sprite(name, w * PIXELS_PER_UNIT, h * PIXELS_PER_UNIT, coloured(LOOKS[k["look"]], palette))


def gun_record(gid, row, skin):
    name, origin, service, designed, length, clip, kind, _rpm = row
    return {
        "gunName": name,
        "placeOfOrigin": origin,
        "inService": service,
        "designed": designed,
        "length": length,
        "clipSize": clip,
        "isBomb": KINDS[kind]["gunType"] in ("Grenade", "SmokeGrenade"),
        "fireSound": SOUNDS[KINDS[kind]["family"]][0],
        "gunSprite": gun_sprite(gid, skin, kind),
    }


def pos(x, y, z=0.0):
    return [r(x), r(y), r(z)]


def template(gid, row, skin):
    name, _o, _s, _d, _l, _clip, kind, rpm = row
    k = KINDS[kind]
    family = k["family"]
    _fire, reload_sound, shell_audio = SOUNDS[family]
    bullet_shapes, shell_shapes, aw, ah = AMMO_ART[family]
    fire_delay = r(60.0 / rpm) if rpm else k["fireDelay"]

    weapon = {"gunType": k["gunType"], "gunInfo": "GunsInfos/Weapon %d/Weapon_%d" % (gid, gid)}
    for key, value in (("fireDelay", fire_delay), ("reloadTime", k["reloadTime"]),
                       ("vibrationDuration", k["vibrationDuration"]),
                       ("flashDuration", k["flashDuration"]),
                       ("chamberDistance", k["chamberDistance"])):
        if value is not None:
            weapon[key] = int(value) if key == "vibrationDuration" else r(value)
    weapon["useShellSound"] = k["useShellSound"]
    weapon["reloadSound"] = reload_sound
    weapon["shellAudio"] = shell_audio
    weapon["bulletSprite"] = sprite("bullet_%s" % family, aw, ah, bullet_shapes)
    weapon["shellSprite"] = sprite("shell_%s" % family, aw, ah, shell_shapes)
    weapon["muzzleFlash"] = k["muzzleFlash"]

    gw, gh = k["size"]
    palette = PALETTES[skin]
    parts = {}
    layout = PART_LAYOUT[k["look"]]
    for part in ("body", "grip", "chamber", "magzine"):
        fw, fh, fx, fy = layout[part]
        pw, ph = gw * fw, gh * fh
        parts[part] = {
            "position": pos(gw * fx, gh * fy),
            "sprite": sprite("gun_%d_%s_%s" % (gid, skin, part), pw * PIXELS_PER_UNIT,
                             ph * PIXELS_PER_UNIT, coloured(PART_ART[part], palette)),
        }
    mx, my = parts["magzine"]["position"][:2]
    # Where the magazine drops to during a reload: well below the gun.
    parts["magzineReference"] = {"position": pos(mx, my - 2.5)}

    # Bombs sit a little lower and to the centre; long guns are centred in the 10x6 area.
    y = -0.3 if k["gunType"] in ("Grenade", "SmokeGrenade") else 0.4
    return {"name": "Weapon_%d_%s" % (gid, skin), "position": pos(0.0, y), "weapon": weapon,
            "parts": parts}


def dump(obj, indent=0):
    """JSON with short containers kept on one line, so files stay small and readable."""
    flat = json.dumps(obj, ensure_ascii=False, separators=(", ", ": "))
    if not isinstance(obj, (dict, list)) or len(flat) + indent <= 100:
        return flat
    pad = " " * (indent + 2)
    if isinstance(obj, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), dump(v, indent + 2))
                 for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in obj]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dump(obj) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "Resources"))
    args = ap.parse_args()
    if len(GUNS) != 46:
        sys.exit("the table must list 46 guns, it lists %d" % len(GUNS))
    count = 0
    for gid, row in enumerate(GUNS):
        info_dir = os.path.join(args.out, "GunsInfos", "Weapon %d" % gid)
        write(os.path.join(info_dir, "Weapon_%d.json" % gid), gun_record(gid, row, None))
        count += 1
        for skin in SKINS:
            write(os.path.join(info_dir, "Weapon_%d_%s.json" % (gid, skin)), gun_record(gid, row, skin))
            write(os.path.join(args.out, "Weapon_%d" % gid, "Weapon_%s.json" % skin),
                  template(gid, row, skin))
            count += 2
    print("wrote %d files for %d guns under %s" % (count, len(GUNS), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
