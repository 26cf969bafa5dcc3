#!/usr/bin/env python3
"""Reference values of the upper-zone model and of one ring of the isotherm stage.

Independent of the C++ code: the formulas of the upper-zone heat exchange written out in
double precision (the C++ code carries extended precision inside each formula, so values agree
to about 1e-12 relative; pass counts are exact when the stop is far from a pass boundary, and
the script prints that margin). Run: python3 reference_upper_zone.py
"""
import math
from fractions import Fraction


def extended(x):
    """x rounded to the 64-bit significand of extended precision (round half to even)."""
    x = Fraction(x)
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while Fraction(2) ** e > x:
        e -= 1
    while Fraction(2) ** (e + 1) <= x:
        e += 1
    scaled = x / Fraction(2) ** (e - 63)
    n = scaled.numerator // scaled.denominator
    rest = scaled - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return sign * n * Fraction(2) ** (e - 63)


T0 = 20.0  # burden temperature at the stock line, degC
Y_PROBE = 4.91  # depth of the probe level, m


def theta(p, a, t, t0=T0):
    return ((t - t0) * a + p - t) / (p - t0)


def depth(p, s, a, t, k, w, t0=T0):
    return math.log(theta(p, a, t, t0)) * w / (k * s * (a - 1))


def gas(p, s, a, k, w, y, t0=T0):
    return (math.exp(k * s * (a - 1) * y / w) * (p - t0) * a / (a - 1)
            + (a * t0 - p) / (a - 1))


def coefficient(p, s, a, t, w, y, t0=T0):
    return math.log(theta(p, a, t, t0)) * w / (y * s * (a - 1))


def search(p, s, wp, target, tp):
    """The alfa/K1 search: a from 0.99999 down in steps of 0.00001."""
    a, passes = 0.99999, 0
    while True:
        passes += 1
        w = wp * a
        k = coefficient(p, s, a, target, w, Y_PROBE)
        t = gas(p, s, a, k, w, Y_PROBE)
        if abs(t - tp) <= 0.1 or t <= tp:
            return a, k, passes, t - tp - 0.1
        a -= 0.00001


def alfa_steps_to_zero():
    """Passes of a search that never stops: a = double(a - extended 0.00001) from 0.99999 until
    the next a would be 0 or below."""
    step = extended(Fraction(1, 100000))
    a, passes = 0.99999, 1
    while True:
        following = float(extended(Fraction(a) - step))
        if following <= 0:
            return passes, a
        a, passes = following, passes + 1


def model_values():
    print("model: P=150, S=6, t0=20")
    print("  theta(0.9, 500)          = %.17g" % theta(150, 0.9, 500))
    print("  depth(0.9, 500, 800, 12000) = %.17g" % depth(150, 6, 0.9, 500, 800, 12000))
    print("  gas(0.9, 800, 12000, 4.91)  = %.17g" % gas(150, 6, 0.9, 800, 12000, 4.91))
    print("  K(0.9, 500, 12000, 4.91)    = %.17g" % coefficient(150, 6, 0.9, 500, 12000, 4.91))


# The typical ring of the stage tests (upper_zone_stage_test.cpp).
RING = dict(area=6.0, blast=30000.0, fit=250.0, probe=600.0, co=22.0, co2=20.0, h2=2.0, n2=56.0,
            h_co=186.0, h_co2=251.0, h_h2=186.0, h_n2=186.0, h_h2o=270.0, gas_volume=1400.0,
            water=10.0, hot_metal=870.0, carbon=90.0, descent=7.2)
FURNACE = dict(hot_metal_per_charge=50000.0, slag_oxides=12000.0, line198=200.0, line206=30.0,
               line274=1.5, tuyere_carbon=230.0, n2_input=980.0, h2_input=2.3,
               simnp_carbon=0.0066, layer_descent=7.2, flame=2300.0)


def gas_terms(r=RING, f=FURNACE):
    """The tuyere gases of a ring, their water equivalents and the probe-point gas heat."""
    q = r["blast"] / 1000
    co_volume = 22.4 * f["tuyere_carbon"] / 12 * q
    n2_volume = 22.4 * f["n2_input"] / 28 * q
    h2_volume = 22.4 * f["h2_input"] / 2 * q
    co_cap = ((f["simnp_carbon"] * r["hot_metal"] * 22.4 / 12 + 22.4 * r["carbon"] / 12) * q
              + co_volume) * 0.359
    h2_cap = 0.336 * h2_volume
    n2_cap = 0.356 * n2_volume
    ring_water = r["water"] * q
    heat = (r["gas_volume"] * q * (r["co"] * r["h_co"] + r["co2"] * r["h_co2"]
                                   + r["h2"] * r["h_h2"] + r["n2"] * r["h_n2"]) * 0.01
            + ring_water * r["h_h2o"])
    return co_volume, n2_volume, h2_volume, co_cap, h2_cap, n2_cap, heat


def ring_values(r=RING, f=FURNACE, show=True):
    co_volume, n2_volume, h2_volume, co_cap, h2_cap, n2_cap, heat = gas_terms(r, f)
    wp = heat / r["probe"]
    p, tp, s = r["fit"], r["probe"], r["area"]
    t1 = (1000 - T0) * (tp - p) / (1020 - p) + T0
    if t1 < T0:
        t1 = tp - 15
    alfa, trial_k, alfa_passes, alfa_margin = search(p, s, wp, t1, tp)
    alfa_k1, k1, k1_passes, k1_margin = search(p, s, wp, tp - 20, tp)
    gas_cap = co_cap + h2_cap + n2_cap
    burden_cap = gas_cap * alfa
    offset = f["line274"] * r["descent"] / f["layer_descent"]
    level = depth(p, s, alfa, 1000, k1, burden_cap)
    gas_temp = gas(p, s, alfa, k1, burden_cap, level)
    level = min(level + offset, 21.6)
    values = dict([("ring_co_volume", co_volume), ("ring_co_heat_cap", co_cap),
                        ("ring_probe_gas_heat", heat), ("probe_burden_temp", t1),
                        ("alfa_coefficient", alfa), ("trial_k", trial_k),
                        ("alfa_search_passes", alfa_passes), ("alfa stop margin", alfa_margin),
                        ("alfa_k1", alfa_k1), ("k1_coefficient", k1),
                        ("k1_search_passes", k1_passes), ("k1 stop margin", k1_margin),
                        ("ring_gas_heat_cap", gas_cap), ("ring_burden_heat_cap", burden_cap),
                        ("reserve_zone_gas_temp", gas_temp), ("reserve_zone_level", level),
                        ("ring_co_volume", co_volume), ("ring_h2_volume", h2_volume),
                        ("ring_n2_volume", n2_volume), ("ring_h2_heat_cap", h2_cap),
                        ("ring_n2_heat_cap", n2_cap)])
    if show:
        print("ring P=%g Tp=%g:" % (p, tp))
        for name, value in values.items():
            print("  %-22s %.17g" % (name, value))
    return values


def protected_failures(old_trial_k=1000.0, old_k1=900.0, old_levels=(21.0, 20.1, 19.0)):
    """The typical ring with a stock-line gas of 20.001 degC, just above the burden's 20 degC:
    theta is negative at the probe level and at 1000 degC, so the three protected statements
    fail and keep the previous run's values; both searches stop at their first pass."""
    r = dict(RING, fit=20.001)
    p, tp, s = r["fit"], r["probe"], r["area"]
    t1 = (1000 - T0) * (tp - p) / (1020 - p) + T0
    a = 0.99999
    print("protected failures, P=20.001:")
    for name, target in (("probe level (alfa)", t1), ("probe level (K1)", tp - 20),
                         ("1000 degC", 1000.0)):
        print("  theta at %s: %.6g" % (name, theta(p, a, target)))
    _, _, _, co_cap, h2_cap, n2_cap, heat = gas_terms(r)
    wp = heat / tp
    trial = gas(p, s, a, old_trial_k, wp * a, Y_PROBE)
    trial_k1 = gas(p, s, a, old_k1, wp * a, Y_PROBE)
    print("  trial gas temperature at the first pass: alfa %.6g, K1 %.6g (probe %g)"
          % (trial, trial_k1, tp))
    gas_cap = co_cap + h2_cap + n2_cap
    for old in old_levels:
        t = gas(p, s, a, old_k1, gas_cap * a, old)
        print("  previous level %r: reserve_zone_gas_temp %.17g, reserve_zone_level %.17g"
              % (old, t, min(old + 1.5, 21.6)))


if __name__ == "__main__":
    model_values()
    ring_values()
    protected_failures()
    print("a search that never stops: %d passes, last a %r" % alfa_steps_to_zero())
