#!/usr/bin/env python3
"""Reference values of the lower-zone stage for the rings of the zone tests.

Independent of the C++ code: the formulas of the lower-zone heat terms, the melting-heat
integration and the march written out in double precision (the C++ code carries extended
precision inside each formula, so values agree to about 1e-10 relative after a march; counts of
slices, restarts and steps are exact when the decision is far from its boundary, and the script
prints those margins). The slice count of the integration is emulated exactly: the gas
temperature of the slices is a double accumulated by adding the extended-precision 0.01.
Run: python3 reference_lower_zone.py
"""
import math
from fractions import Fraction

import reference_upper_zone as upper


EXT_001 = upper.extended(Fraction(1, 100))


def c_co(t):
    k = t + 273
    return 6.79 + 0.00098 * k - 11000 / k ** 2


def c_n2(t):
    k = t + 273
    return 6.83 + 0.0009 * k - 12000 / k ** 2


def c_h2(t):
    k = t + 273
    return 6.52 + 0.00078 * k + 12000 / k ** 2


def c_feo(t):
    k = t + 273
    return 11.66 + 0.002 * k - 67000 / k ** 2


def cs_slag(t):
    return 0.226 + 0.0001 * (t - 1000)


def cs_coke(t):
    return 0.3795 + 0.00055 * (t - 1000)


def solution_heat(t):
    k = t + 273
    shift = (1.53 * (k * math.log(k / 298) + 298 - k) - 1.02 * 0.001 * (k - 298) ** 2
             + 150000 * (k - 298) ** 2 / (2 * k * 88804))
    return (36800 - shift) / 12


def carbon_rate(t, peak):
    if t < 1000:
        return 0.0
    if t < 1400:
        return (t - 1000) * peak / 400
    if t <= 1450:
        return (1450 - t) * peak / 50
    return 0.0


def integrate(tb, surplus):
    """Slices, integral and coefficient of the melting-heat integration."""
    t, integral, slices = 1020.0, 0.0, 0
    while True:
        slices += 1
        integral += ((t - 1000) / (tb - 1000) + (t - 1000 - 0.01) / (tb - 1000)) * 0.01 * 0.5
        if t >= tb:
            break
        t = float(upper.extended(Fraction(t) + EXT_001))
    coefficient = max(surplus / integral, 0.0)
    return slices, integral, coefficient, t - tb


class Ring:
    """The lower-zone data of one ring, from the upper-zone reference."""

    def __init__(self, u, r, f, lower):
        q = r["blast"] / 1000
        self.q, self.s, self.tb = q, r["area"], f["flame"]
        self.level, self.trg = u["reserve_zone_level"], u["reserve_zone_gas_temp"]
        self.burden_cap = u["ring_burden_heat_cap"]
        self.co_volume, self.h2_volume = u["ring_co_volume"], u["ring_h2_volume"]
        self.n2_volume = u["ring_n2_volume"]
        self.n2_mass = u["ring_n2_heat_cap"] / 0.356 * 28 / 22.4
        self.h2_mass = u["ring_h2_heat_cap"] / 0.336 * 2 / 22.4
        self.co_mass = u["ring_co_heat_cap"] / 0.359 * 28 / 22.4
        self.reduction_co = (f["simnp_carbon"] * r["hot_metal"] * 22.4 / 12
                             + 22.4 * r["carbon"] / 12)
        self.slag_term = f["slag_oxides"] * r["hot_metal"] * 226 / f["hot_metal_per_charge"]
        dust_carbon = f["line198"] * r["hot_metal"] / f["hot_metal_per_charge"] * f["line206"] * 0.01
        self.carbon_term = (lower["coke"] * lower["coke_c"] * 0.01
                            + lower["nut1"] * lower["nut1_c"] * 0.01
                            + lower["nut2"] * lower["nut2_c"] * 0.01 - dust_carbon)
        self.peak = r["carbon"] * q / 225
        tb = self.tb
        bottom_cap = (self.co_volume * 28 / 22.4 * c_co(tb) / 28
                      + self.h2_volume * 2 / 22.4 * c_h2(tb) / 2
                      + self.n2_volume * 28 / 22.4 * c_n2(tb) / 28)
        bottom_heat = bottom_cap * tb
        reserve_heat = u["ring_gas_heat_cap"] * self.trg
        solution_loss = r["carbon"] * q * 36800 / 12
        silicon = 0.01 * lower["line184"] * r["hot_metal"] * q * 159300 / 28
        metal = r["hot_metal"] * q * ((lower["line273"] + 20) * 0.118 + 135)
        slag = (f["slag_oxides"] * r["hot_metal"] / f["hot_metal_per_charge"] * q
                * ((lower["line273"] + 70 - 1300) * 0.5 + 347.5))
        self.surplus = (bottom_heat - reserve_heat - solution_loss - silicon - metal - slag
                        + 1000 * self.burden_cap)
        self.slices, self.integral, self.melt, self.slice_margin = integrate(tb, self.surplus)
        self.k2_estimate = ((bottom_heat - reserve_heat - solution_loss)
                            / ((25.6 - self.level) * self.s * (tb - lower["line273"] + 20)))

    def gas_cap(self, tg0):
        return (c_co(tg0) * (self.reduction_co * self.q + self.co_volume)
                + c_n2(tg0) * self.n2_volume + c_h2(tg0) * self.h2_volume) / 22.4

    def march(self, k2, tg0, end_depth=None, end_temp=None):
        """One march; returns (depth, Tg, t, steps, carbon)."""
        gas_cap = self.gas_cap(tg0)
        t = tp = 1000.0
        depth, tg, n = self.level, tg0, 0
        slag = self.slag_term * self.q / 226
        carbon = self.carbon_term * self.q
        feo = ((self.burden_cap - cs_slag(self.trg) * slag - cs_coke(self.trg) * carbon)
               / (c_feo(self.trg) / 71))
        r = 0.0
        gas_total = self.co_mass + self.h2_mass + self.n2_mass
        while True:
            n += 1
            cp_slag, cp_coke, cp_feo = cs_slag(t), cs_coke(t), c_feo(t) / 71
            if n != 1:
                carbon -= 2.33 * r * (t - tp) * 12 / 28
                feo -= 2.33 * r * (t - tp) * 16 / 28
            cp_burden = (slag * cp_slag + carbon * cp_coke + feo * cp_feo) / (slag + carbon + feo)
            if n == 1:
                burden_mass = self.burden_cap / cp_burden
            cp_gas = (self.co_mass * c_co(tg) / 28 + self.h2_mass * c_h2(tg) / 2
                      + self.n2_mass * c_n2(tg) / 28) / gas_total
            if n == 1:
                gas_mass = gas_cap / cp_gas
            heat = solution_heat(t)
            gas_heat_cap = cp_gas * gas_mass
            burden_heat_cap = cp_burden * burden_mass
            r = carbon_rate(t, self.peak)
            sink = (tg - 1020) * self.melt / (self.tb - 1020)
            tp = t
            q = 0.01 * self.s * k2 * (tg - t)
            tg = tg + q / gas_heat_cap
            t = t + q / (r * heat + burden_heat_cap + sink)
            gas_mass -= 2.33 * r * (t - tp)
            burden_mass -= 2.33 * r * (t - tp)
            goes_on = depth < end_depth if end_depth is not None else t < end_temp
            if not goes_on:
                return depth, tg, t, n, carbon
            depth += 0.01

    def calibrate(self, k2, start, length, limit=20000):
        """Pass 1: (k2, start, restarts, last Tg - Tb, Tg - Tb of the march before)."""
        restarts, before = 0, None
        while True:
            if k2 > 10000:
                start += 1
            _, tg, _, _, _ = self.march(k2, start, end_depth=self.level + length)
            if tg >= self.tb:
                return k2, start, restarts, tg - self.tb, before
            before = tg - self.tb
            if restarts == limit:
                raise RuntimeError("restart limit")
            k2 += 1
            restarts += 1


LOWER = dict(coke=450.0, nut1=20.0, nut2=0.0, coke_c=87.0, nut1_c=85.0, nut2_c=85.0,
             line184=0.62, line273=1480.0, softening=1100.0, melting=1260.0)


def typical_ring(flame=2300.005):
    f = dict(upper.FURNACE, flame=flame)
    u = upper.ring_values(upper.RING, f, show=False)
    return Ring(u, upper.RING, f, LOWER)


def main():
    print("heat capacities at 1200 degC: c_CO %.17g c_N2 %.17g c_H2 %.17g c_FeO %.17g"
          % (c_co(1200), c_n2(1200), c_h2(1200), c_feo(1200)))
    print("cs_slag(1200) %.17g cs_coke(1200) %.17g solution heat(1200) %.17g"
          % (cs_slag(1200), cs_coke(1200), solution_heat(1200)))
    for tb in (1020.0, 1020.025, 1500.005):
        slices, integral, _, margin = integrate(tb, 1.0)
        print("integration Tb=%r: slices %d integral %.17g (last T - Tb %.3g)"
              % (tb, slices, integral, margin))
    ring = typical_ring()
    print("typical ring: surplus %.17g slices %d integral %.17g melt_heat_coefficient %.17g"
          % (ring.surplus, ring.slices, ring.integral, ring.melt))
    print("  k2 estimate %.17g reserve level %.17g" % (ring.k2_estimate, ring.level))
    length = 25.6 - ring.level  # the typical ring in all eight rings: the deepest is its own
    print("  gas water equivalent at the reserve-zone gas temperature %.17g"
          % ring.gas_cap(ring.trg))
    print("  carbon at the start of a march %.17g kg/h" % (ring.carbon_term * ring.q))
    steps = ring.march(0.0, ring.trg, end_depth=ring.level + length)[3]
    print("  steps of a calibration march %d" % steps)
    k2, start, restarts, margin, before = ring.calibrate(ring.k2_estimate, ring.trg, length)
    print("  calibrated K2 %.17g after %d restarts (Tg - Tb %.6g, before %s)"
          % (k2, restarts, margin, before))
    for name, end in (("softening", LOWER["softening"]), ("melting", LOWER["melting"])):
        if k2 > 10000:
            start += 1
        depth, tg, t, n, carbon = ring.march(k2, start, end_temp=end)
        print("  %s level %.17g after %d steps (t %.6g), coke %.17g"
              % (name, depth, n, t, carbon / (0.01 * LOWER["coke_c"])))


if __name__ == "__main__":
    main()
