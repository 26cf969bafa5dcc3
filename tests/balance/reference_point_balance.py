#!/usr/bin/env python3
"""Independent computation of the probe-point balances and of the rest of stage 1.

Without arguments: the four balances of the probe points of the constructed furnace of
point_balance_test.cpp (nitrogen, hydrogen, carbon, oxygen; unknowns: gas volume, hot metal,
carbon gasified outside the tuyeres, water formed, all per 1000 m3 of blast), written out from
the furnace model and solved exactly with rational arithmetic (Gauss-Jordan elimination with
row exchanges), so neither the solver nor the rounding of the program is reused.

    python3 tests/balance/reference_point_balance.py

With "sample [FILE]" (default samples/2023-11-05.pzd): the whole of stage 1 on a data file,
written from the furnace model in plain double arithmetic: input preparation, charge, gas and
tuyere balances (only the values the later phases need), the point balances (solved exactly as
above), the distribution over the rings, the balance iteration and the radial temperature fit.
It prints what balance_stage_test.cpp expects.

    python3 tests/balance/reference_point_balance.py sample
"""
import os
import sys
from fractions import Fraction as F

# Furnace values of the fixture (the same numbers as in the test).
COKE_N = F("1.2")          # line 164, % nitrogen of the coke
COKE_H = F("0.2")          # line 166, % hydrogen of the coke
COKE_C = F("85")           # % carbon of the coke
HM_CARBON = F("0.045")     # kg C per kg hot metal
SIMNP_CARBON = F("0.0045") # kg C per kg hot metal for the Si, Mn, P reduction
SIMNP_OXYGEN = F("0.006")  # kg O per kg hot metal
FEO_OXYGEN = F("1500")     # kg/charge
FE2O3_OXYGEN = F("6000")   # kg/charge
SLAG_FEO_OXYGEN = F("50")  # kg/charge
HOT_METAL = F("25000")     # kg/charge
N2_INPUT = F("1000")       # kg per 1000 m3
H2_INPUT = F("12")
TUYERE_CARBON = F("230")
OXYGEN_INPUT = F("320")
TOP = dict(co=F("22"), co2=F("20"), t=F("170"))

# Probe points: CO, CO2, H2 (vol %), temperature (degC).
POINTS = [
    ("30", "15", "4", "800"),
    ("28", "17", "3.5", "600"),
    ("26", "18", "3", "450"),
    ("25", "19", "3", "300"),
    ("24", "20", "2.5", "250"),
    ("22", "21", "2.5", "200"),
    ("21", "21", "2", "150"),
    ("34", "10", "2", "1145"),  # CO x T = 38930: reduction index exactly 0.9
]


def reduction_index(co, t):
    seen = co * t - TOP["co"] * TOP["t"]
    full = (TOP["co"] + TOP["co2"]) * 1020 - TOP["co"] * TOP["t"]
    i = seen / full
    return min(max(i, F(0)), F(1))


def solve(rows):
    """Gauss-Jordan elimination with row exchanges, exact."""
    n = len(rows)
    a = [list(r) for r in rows]
    for c in range(n):
        pivot = next(r for r in range(c, n) if a[r][c] != 0)
        a[c], a[pivot] = a[pivot], a[c]
        a[c] = [v / a[c][c] for v in a[c]]
        for r in range(n):
            if r != c and a[r][c] != 0:
                factor = a[r][c]
                a[r] = [v - factor * w for v, w in zip(a[r], a[c])]
    return [a[r][n] for r in range(n)]


def point_rows(co, co2, h2, t, k):
    n2 = 100 - (co + co2 + h2)
    i = reduction_index(co, t)
    oxide_oxygen = (FEO_OXYGEN + FE2O3_OXYGEN - SLAG_FEO_OXYGEN) / HOT_METAL
    metal_c = HM_CARBON + SIMNP_CARBON
    return [
        [n2 * 28 / 2240, -metal_c * COKE_N / COKE_C, -COKE_N / COKE_C, 0, N2_INPUT],
        [2 * h2 / 2240, -metal_c * COKE_H / COKE_C, -COKE_H / COKE_C, F(1, 9), H2_INPUT],
        [(co + co2) * 12 / 2240, -SIMNP_CARBON * (1 - i * k * F(12, 16)), -1, 0, TUYERE_CARBON],
        [(2 * co2 + co) * 16 / 2240, -(SIMNP_OXYGEN + oxide_oxygen) * (1 - i * k), 0, F(8, 9),
         OXYGEN_INPUT],
    ]


def fixture_main():
    for k in (F(1), F("1.2")):
        print(f"direct_reduction_factor {float(k)}")
        for p, (co, co2, h2, t) in enumerate(POINTS, start=1):
            co, co2, h2, t = F(co), F(co2), F(h2), F(t)
            x = solve(point_rows(co, co2, h2, t, k))
            print(f"  point {p}: index {float(reduction_index(co, t))!r:<22}"
                  + " ".join(f"{float(v)!r}" for v in x))


# ---------------------------------------------------------------------------------------------
# The whole of stage 1 on a data file, in double arithmetic.

RING_AREA = [None, 0.229, 1.831, 3.662, 5.494, 7.325, 9.156, 10.987, 12.819]
THROAT_AREA = 51.503
RING_OUTER_RADIUS = [None, 0.27, 0.81, 1.35, 1.89, 2.43, 2.97, 3.51, 4.05]
REFERENCE_TEMP = 10.0
RADIUS_SHIFT = 2.9556
BLOCKS = [1, 16, 31, 47, 63, 79, 95, 111, 127, 143]  # first lines of the material blocks
ORES = [(1, 2, 9), (16, 17, 24), (31, 32, 39), (47, 48, 55), (63, 64, 71), (79, 80, 87),
        (95, 96, 103), (111, 112, 119)]  # (mass, Fe, moisture) lines


def read_lines(path):
    values = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            token = line.split()
            if token:
                values.append(float(token[0]))
    return [None] + values[:301]


def furnace_balance(L):
    """Input preparation and the charge, gas and tuyere balances: the values stage 1's later
    phases read. L is changed in place as the program changes the input lines."""
    b = {}
    L[198] = 200.0
    if L[166] <= 0: L[166] = 0.2
    if L[164] <= 0: L[164] = 1.2
    if L[165] <= 0: L[165] = 0.5
    if L[197] > 9: L[197] = 8.0
    fe2o3 = [None] + [(L[k] - L[k + 1] * 56 / 72) * 160 / 112
                      for k in (2, 17, 32, 48, 64, 80, 96, 112, 199, 256)]
    coke_ash_feo = L[167] * 72 / 56
    L[129] = L[128] * 72 / 56
    L[145] = L[144] * 72 / 56
    for j, k in enumerate((160, 162, 166, 164, 165)):
        L[280 + j] = L[k]
        L[285 + j] = L[k]
    L[179] = 21.0
    b["probe"] = [(L[212 + p], L[221 + p], L[230 + p], L[239 + p]) for p in range(1, 9)]
    b["top_gas_temp"] = L[248] + 20

    def c_dry(w_line, a_line, v_line):
        w = 100 - L[w_line]
        return (w - w * L[a_line] / 100 - (w - L[a_line]) * L[v_line] / 100) / (w / 100)

    coke_c_dry = c_dry(161, 160, 162)
    coal_c_dry = c_dry(250, 251, 252)

    def dry(first, x):
        return L[first] * x * (100 - L[first + 8]) / 10000

    def oxides(first):
        return L[first + 3] + L[first + 4] + L[first + 5] + L[first + 6]

    q = L[249] / L[197]
    slag_oxides = (sum(dry(m, oxides(m)) for m in BLOCKS[:6])
                   + sum(dry(m, oxides(m)) for m in BLOCKS[6:8])
                   + L[159] * L[160] * (100 - L[161]) * sum(L[168:172]) / 1e6
                   + q * L[251] * (100 - L[250]) * sum(L[258:262]) / 1e6
                   + dry(127, oxides(127)) + dry(143, oxides(143))
                   - L[198] * sum(L[201:205]) / 100)
    if L[2] < 50:
        L[2] += 10
    fe_input = (sum(dry(m, L[m + 1]) for m in BLOCKS)
                + L[159] * L[167] * (100 - L[161]) * L[160] / 1e6
                + q * L[256] * (100 - L[250]) * L[251] / 1e6 - L[198] * L[199] / 100)
    gross = fe_input / ((100 - sum(L[184:189])) / 100)
    slag = (slag_oxides - gross * L[184] / 100 * 60.09 / 28.09) / (
        (L[189] + L[191] + L[192] + L[190]) / 100)
    h = gross - slag * L[193] / 100 * 0.777
    b["hot_metal_per_charge"] = h
    b["slag_feo_oxygen"] = slag * L[193] / 100 * 0.222
    feo_input = (sum(dry(m, L[m + 2]) for m in BLOCKS)
                 + L[159] * coke_ash_feo * (100 - L[161]) * L[160] / 1e6
                 + q * L[257] * (100 - L[250]) * L[251] / 1e6 - L[198] * L[200] / 100)
    fe2o3_input = (sum(dry(m, fe2o3[i + 1]) for i, m in enumerate(BLOCKS[:8]))
                   + q * fe2o3[10] * (100 - L[250]) * L[251] / 1e6 - L[198] * fe2o3[9] / 100)
    b["feo_oxygen"] = 0.222 * feo_input
    b["fe2o3_oxygen"] = 0.3 * fe2o3_input
    caco3 = (dry(95, L[98]) + dry(111, L[114])) * 100 / 56
    mgco3 = (dry(95, L[99]) + dry(111, L[115])) * 84.31 / 40.31
    carbonate_co2 = caco3 * 44 / 100 + mgco3 * 44 / 84.31
    oxygen_removed = (10 * L[184] * 32 / 28.09 + 10 * L[185] * 16 / 54.94
                      + 10 * L[186] * 80 / 61.95
                      + (b["feo_oxygen"] + b["fe2o3_oxygen"] + carbonate_co2 * 32 / 40
                         - b["slag_feo_oxygen"]) / (0.001 * h))
    b["coke_c"] = (100 - L[161]) * coke_c_dry / 100
    b["simnp_oxygen"] = (L[184] * 32 / 28.09 + L[185] * 16 / 54.94 + L[186] * 80 / 61.95) / 100
    b["simnp_carbon"] = b["simnp_oxygen"] * 12 / 16

    # Blast, injectants and top gas.
    top_n2 = 100 - L[230] - L[221] - L[239]
    gas1 = L[290] / 60
    humid_o2 = (1 - 22.4 * L[182] / 18 * 0.001) * 21
    equivalent = (1 - L[179] * humid_o2 / 2100) * L[178] / (1 - 0.01 * humid_o2)
    dry_h = (1 - 0.001 * L[182] * 22.4 / 18) * equivalent
    dry_min = L[178] / 60 - (equivalent - dry_h) / 60
    moisture = L[249] * 1000 * L[250] / 100 / L[178] + L[180] + L[182] * L[276] / (L[178] + 1)
    water = dry_min * moisture * 0.001
    blast_o2 = dry_min * L[179] / 100 * 32 / 22.4
    added_o2_kg = (0.21 * L[276] + L[275]) / 60 * 32 / 22.4
    carrier = L[269] * L[249] / 1000
    burnt = ((blast_o2 + added_o2_kg) * 12 / 16 - gas1 * L[292] / 100 * 12 / 22.4
             - L[291] / 60 * L[300] / 100 * 12 / 22.4 - L[291] / 60 * L[295] / 100 * 12 / 22.4
             - L[249] / 60 * coal_c_dry / 100)
    coke_n2 = burnt * 100 / coke_c_dry * L[164] / 100 * 22.4 / 28
    coke_h2 = burnt * 100 / coke_c_dry * L[166] / 100 * 22.4 / 2
    coke_o2 = burnt * 100 / coke_c_dry * L[165] / 100 * 22.4 / 32
    n_in = (dry_h / 60 * 0.79 + 0.79 * L[276] / 60 + coke_n2 + gas1 * L[294] / 100 + L[183] / 60
            + L[249] / 60 * L[254] / 100 * 22.4 / 28 + L[291] / 60 * L[297] / 100
            + carrier / 60 * L[271] / 100)
    top_flow = n_in / (top_n2 / 100) - L[183] / 60
    f = (L[183] / 60 + top_flow) / top_flow
    top_co2, top_co, top_h2 = f * L[230], f * L[221], f * L[239]
    top_n2 = 100 - top_co2 - top_co - top_h2
    b["top"] = (top_co, top_co2, top_h2, b["top_gas_temp"])
    water_h2 = water * 2 / 18
    water_formed = 9 * (gas1 * L[292] / 100 * 2 * 2 / 22.4 + water_h2
                        + (2 * L[300] + L[296]) * L[291] / 60 / 100 * 2 / 22.4
                        + L[249] / 60 * L[253] / 100 + coke_h2 * 2 / 22.4
                        - top_flow * top_h2 / 100 * 2 / 22.4)
    top_gas_oxygen = (top_flow * top_co / 100 * 16 / 22.4 + top_flow * top_co2 / 100 * 32 / 22.4
                      + water_formed * 16 / 18)
    water_oxygen = water - water_h2
    oxygen_in = (blast_o2 + added_o2_kg + water_oxygen + gas1 * L[293] * 32 / 100 / 22.4
                 + (L[295] / 2 + L[298] + L[299]) * L[291] / 60 / 100 * 32 / 22.4
                 + L[249] / 60 * L[255] / 100 + coke_o2 * 32 / 22.4
                 + carrier / 60 * L[270] / 100 * 32 / 22.4)
    rate = (top_gas_oxygen - oxygen_in) / oxygen_removed
    per_1000 = 0.001 * L[178]
    b["n2_input"] = (((100 - L[179]) * dry_h / 100 + 0.79 * L[276] + L[290] * L[294] / 100
                      + L[291] * L[297] / 100 + carrier * L[271] / 100 + coke_n2 * 60) * 28 / 22.4
                     + L[249] * L[254] / 100) / per_1000
    b["h2_input"] = ((L[290] * L[292] * 2 / 100 + (2 * L[300] + L[296]) * L[291] / 100
                      + coke_h2 * 60) * 2 / 22.4 + water_h2 * 60 + L[249] * L[253] / 100) / per_1000
    b["oxygen_input"] = oxygen_in * 60 / per_1000
    b["tuyere_carbon"] = b["oxygen_input"] * 12 / 16

    # Tuyere carbon and the carbon gasified outside the tuyeres per tonne.
    per_blast = rate / (0.001 * dry_min)
    blast_o2_pct = ((0.21 * dry_min * 60 + L[275] + 0.21 * L[276]) * 100
                    / (dry_min * 60 + L[275] + L[276]))
    coke_water_carbon = (coke_o2 * 32 / 22.4 + water_oxygen) / rate * 12 / 16
    # blast_o2_pct is of the dry blast with the added oxygen and air: E m3 per m3 of dry blast.
    enrichment = (dry_min * 60 + L[275] + L[276]) / (dry_min * 60)
    tuyere_per_t = 1000 * enrichment * blast_o2_pct / 100 * 12 / 11.2 / per_blast + coke_water_carbon
    gasified = (enrichment * (100 - blast_o2_pct) * 1000 / 100 * 12 / 22.4 / per_blast * (top_co + top_co2)
                / top_n2 - carbonate_co2 / (0.001 * h) * 12 / 44)
    b["reduction_carbon"] = gasified - tuyere_per_t
    b["injectant_carbon"] = (L[290] * L[292] * 12 / 22.4 + L[249] * coal_c_dry
                             + (L[299] + L[295] + L[300]) * L[291] * 12 / 22.4) / 100 / per_1000
    b["hm_carbon"] = L[188] / 100
    return b


def solve_points(L, b, index, k):
    """x1..x4 of the eight points with factor k; None when a point's hot metal is negative."""
    h = b["hot_metal_per_charge"]
    oxide = (b["feo_oxygen"] + b["fe2o3_oxygen"] - b["slag_feo_oxygen"]) / h
    metal_c = b["hm_carbon"] + b["simnp_carbon"]
    points = []
    for p, (co, co2, h2, _) in enumerate(b["probe"], start=1):
        i = index[p]
        n2 = 100 - (co + co2 + h2)
        rows = [
            [n2 * 28 / 2240, -metal_c * L[164] / b["coke_c"], -L[164] / b["coke_c"], 0,
             b["n2_input"]],
            [2 * h2 / 2240, -metal_c * L[166] / b["coke_c"], -L[166] / b["coke_c"], 1 / 9,
             b["h2_input"]],
            [(co + co2) * 12 / 2240, -b["simnp_carbon"] * (1 - i * k * 12 / 16), -1, 0,
             b["tuyere_carbon"]],
            [(2 * co2 + co) * 16 / 2240, -(b["simnp_oxygen"] + oxide) * (1 - i * k), 0, 8 / 9,
             b["oxygen_input"]],
        ]
        x = [float(v) for v in solve([[F(v) for v in r] for r in rows])]
        if not x[1] >= 0:
            return None
        points.append(x)
    return points


def distribute(L, b, points):
    """Ring blasts, calculated masses per charge and the summed outside carbon."""
    h, coke_c, r = b["hot_metal_per_charge"], b["coke_c"], b["reduction_carbon"]
    for k in (96, 97, 112, 113, 2, 3, 17, 18, 32, 33, 48, 49, 64, 65, 80, 81, 128, 129, 144, 145):
        if L[k] == 0:
            L[k] = 1.0
    m_all = sum(L[k] for k in (1, 16, 31, 47, 63, 79, 95, 111, 159, 127, 143))
    weights, ores = [], []
    for x1, x2, x3, x4 in points:
        nut1 = (100 - L[135]) * L[127] / 100 * x3 / (r * h * 0.001)
        nut2 = (100 - L[151]) * L[143] / 100 * x3 / (r * h * 0.001)
        coke = ((b["hm_carbon"] + b["simnp_carbon"]) * x2 + b["tuyere_carbon"]
                - b["injectant_carbon"] + x3) / (coke_c / 100) + L[198] / h * L[206] * x2 / coke_c
        coke -= nut1 + nut2
        ore = [L[m] * L[fe] * (100 - L[w]) / 10000 / h * x2 / (L[fe] / 100)
               + L[198] / h * (1 - L[206] / coke_c) * L[m] * x2 / m_all for m, fe, w in ORES]
        fe = sum(o * L[fel] * (100 - L[w]) / 10000 for o, (_, fel, w) in zip(ore, ORES))
        ores.append(ore)
        weights.append(coke * coke_c / 100 / fe)
    weights = [RING_AREA[p] * w for p, w in enumerate(weights, start=1)]
    blast = [L[178] * w / sum(weights) for w in weights]
    calc = [0.0] * 8
    outside = 0.0
    for p in range(8):
        f = blast[p] * 0.001 / L[197]
        calc = [c + o * f for c, o in zip(calc, ores[p])]
        outside += points[p][2] * f / (0.001 * h)
    return blast, calc, outside


def iterate(L, b, index):
    k, solves, distributions = 1.0, 0, 0
    while True:
        points = solve_points(L, b, index, k)
        solves += 1
        while True:
            blast, calc, outside = distribute(L, b, points)
            distributions += 1
            w, c = (L[1], calc[0]) if L[1] != 0 else (L[16], calc[1])
            if abs(c - w) / w > 0.01:
                k = k - 0.01 if c > w else k + 0.01
                break
            r = b["reduction_carbon"]
            if abs(outside - r) / r <= 0.01:
                return k, solves, distributions, blast, calc, outside
            for x in points:
                x[2] += -1 if outside >= r else 1


def fit(b, blast):
    x = RING_OUTER_RADIUS[1:]
    y = [t for (_, _, _, t) in b["probe"]]
    sx, sy = sum(x), sum(y)
    cxx = sum(v * v for v in x) - sx * sx / 8
    cxy = sum(u * v for u, v in zip(x, y)) - sx * sy / 8
    slope = cxy / cxx
    intercept = (sy - slope * sx) / 8
    total = sum(blast)
    shift, shift_passes = RADIUS_SHIFT, 0
    mean = sum(bl * t for bl, t in zip(blast, y)) / total
    while True:
        shift_passes += 1
        at_shift = slope * shift + intercept
        if abs(mean - at_shift) / mean <= 0.03:
            break
        down = at_shift > mean if slope > 0 else not at_shift > mean
        shift += -0.00001 if down else 0.00001
    top = b["top_gas_temp"]
    slope_passes = 0
    while True:
        slope_passes += 1
        temps = []
        for r, t in zip(x, y):
            v = (r + shift) * slope + intercept - (at_shift - top)
            if v < REFERENCE_TEMP:
                v = REFERENCE_TEMP + 2
            if v > t - 20:
                v = t - 20
            temps.append(v)
        fit_mean = sum(bl * t for bl, t in zip(blast, temps)) / total
        if abs(fit_mean - top) <= 1:
            break
        if fit_mean >= top:
            slope -= 0.01
        else:
            slope += 0.01
            if slope > 5000:
                break
    return shift, shift_passes, slope, slope_passes, temps


def sample_main(path):
    L = read_lines(path)
    b = furnace_balance(L)
    co9, co2_9, _, t9 = b["top"]
    index = [None]
    for co, _, _, t in b["probe"]:
        i = (co * t - co9 * t9) / ((co9 + co2_9) * 1020 - co9 * t9)
        index.append(0.0 if not i >= 0 else min(i, 1.0))
    k, solves, distributions, blast, calc, outside = iterate(L, b, index)
    print(f"direct_reduction_factor {k!r}")
    print(f"solves {solves} distributions {distributions}")
    print(f"weighed sinter 1 {L[1]!r} calculated {calc[0]!r}")
    print(f"reduction_carbon {b['reduction_carbon']!r} calculated {outside!r}")
    print("ring_blast " + " ".join(repr(v) for v in blast))
    shift, shift_passes, slope, slope_passes, temps = fit(b, blast)
    print(f"radius_shift {shift!r} after {shift_passes} passes")
    print(f"regression_slope {slope!r} after {slope_passes} passes")
    print("point_fit_temp " + " ".join(repr(v) for v in temps))


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "sample":
        here = os.path.dirname(os.path.abspath(__file__))
        default = os.path.join(here, "..", "..", "samples", "2023-11-05.pzd")
        sample_main(sys.argv[2] if len(sys.argv) > 2 else default)
    else:
        fixture_main()
