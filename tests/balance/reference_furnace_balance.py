#!/usr/bin/env python3
"""Independent computation of the furnace balance of one charge, of the blast and top gas and
of the tuyere heat terms for a furnace data file (default: samples/2023-11-05.pzd).

It reads the data file itself, applies the input preparation that these balances need (flue
dust 200 kg, coke analysis defaults, charges per hour, Fe2O3 contents, coke-nut analyses,
blast oxygen 21 %), and prints the results that tests/balance/*_test.cpp compare with.

The arithmetic is exact (rational numbers); a value is rounded to double precision where the
program stores it, so the printed values differ from the program's only by the rounding of
its extended-precision intermediates. The flame temperature is the root of the tuyere heat
balance found by bisection in double precision to well below 0.001 degC.

Usage: reference_furnace_balance.py [FILE]
"""
import os
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_FILE = os.path.join(HERE, "..", "..", "samples", "2023-11-05.pzd")


def c(text):
    """A decimal constant of a formula, exactly."""
    return Fraction(text)


def st(x):
    """A value as stored: rounded to the nearest double."""
    return Fraction(float(x))


def read_lines(path):
    """Values 1..301 of the data file: the first token of each non-blank line."""
    values = [None]
    with open(path, "rb") as f:
        for raw in f.read().decode("latin-1").splitlines():
            tokens = raw.split()
            if tokens:
                values.append(Fraction(float(tokens[0])))
            if len(values) == 302:
                break
    while len(values) < 302:
        values.append(Fraction(0))
    return values


def prepare(L):
    """Input preparation as far as the balances need it; returns fe2o3 (10), coke ash FeO."""
    L[198] = Fraction(200)
    if L[166] <= 0:
        L[166] = c("0.2")
    if L[164] <= 0:
        L[164] = c("1.2")
    if L[165] <= 0:
        L[165] = c("0.5")
    if L[197] > 9:
        L[197] = Fraction(8)
    fe_lines = [2, 17, 32, 48, 64, 80, 96, 112, 199, 256]
    fe2o3 = [None] + [st((L[k] - L[k + 1] * 56 / Fraction(72)) * 160 / Fraction(112))
                      for k in fe_lines]
    coke_ash_feo = st(L[167] * 72 / Fraction(56))
    L[129] = st(L[128] * 72 / Fraction(56))
    L[145] = st(L[144] * 72 / Fraction(56))
    for j, k in enumerate([160, 162, 166, 164, 165]):
        L[280 + j] = L[k]
        L[285 + j] = L[k]
    L[179] = Fraction(21)
    return fe2o3, coke_ash_feo


def charge_balance(L, fe2o3, coke_ash_feo):
    r = {}
    # Block first lines: sinters, supplements 1-4, fluxes 1-2, coke nuts 1-2.
    blocks = [1, 16, 31, 47, 63, 79, 95, 111, 127, 143]

    def dry(b, x):  # kg of a component x % in one charge of the material of block b
        return L[b] * x * (100 - L[b + 8]) / 10000

    def s_of(b):  # CaO + MgO + SiO2 + Al2O3, %
        return L[b + 3] + L[b + 4] + L[b + 5] + L[b + 6]

    def c_dry(w_line, a_line, v_line):
        w = 100 - L[w_line]
        a, v = L[a_line], L[v_line]
        return st((w - w * a / 100 - (w - a) * v / 100) / (w / 100))

    r["coke_c_dry"] = c_dry(161, 160, 162)
    r["coal_c_dry"] = c_dry(250, 251, 252)
    r["nut1_c_dry"] = c_dry(135, 280, 281)
    r["nut2_c_dry"] = c_dry(151, 285, 286)
    q = L[249] / L[197]  # coal per charge, kg
    r["slag_oxides_ore"] = st(sum(dry(b, s_of(b)) for b in blocks[:6]))
    r["slag_oxides_flux"] = st(sum(dry(b, s_of(b)) for b in blocks[6:8]))
    r["slag_oxides_fuel"] = st(
        L[159] * L[160] * (100 - L[161]) * (L[168] + L[169] + L[170] + L[171]) / 10**6
        + q * L[251] * (100 - L[250]) * (L[258] + L[259] + L[260] + L[261]) / 10**6
        + dry(127, s_of(127)) + dry(143, s_of(143)))
    r["slag_oxides_dust"] = st(L[198] * (L[201] + L[202] + L[203] + L[204]) / 100)
    r["slag_oxides"] = st(r["slag_oxides_ore"] + r["slag_oxides_flux"] + r["slag_oxides_fuel"]
                          - r["slag_oxides_dust"])
    if L[2] < 50:
        L[2] = st(L[2] + 10)
    r["line_2"] = L[2]
    r["fe_input"] = st(sum(dry(b, L[b + 1]) for b in blocks)
                       + L[159] * L[167] * (100 - L[161]) * L[160] / 10**6
                       + q * L[256] * (100 - L[250]) * L[251] / 10**6
                       - L[198] * L[199] / 100)
    hm_share = (100 - (L[184] + L[185] + L[186] + L[187] + L[188])) / 100
    r["hot_metal_gross"] = st(r["fe_input"] / hm_share)
    r["si_as_sio2"] = st(r["hot_metal_gross"] * L[184] / 100 * c("60.09") / c("28.09"))
    r["slag_per_charge"] = st((r["slag_oxides"] - r["si_as_sio2"])
                              / ((L[189] + L[190] + L[191] + L[192]) / 100))
    r["hot_metal_per_charge"] = st(r["hot_metal_gross"]
                                   - r["slag_per_charge"] * L[193] / 100 * c("0.777"))
    r["slag_feo_oxygen"] = st(r["slag_per_charge"] * L[193] / 100 * c("0.222"))
    r["feo_input"] = st(sum(dry(b, L[b + 2]) for b in blocks)
                        + L[159] * coke_ash_feo * (100 - L[161]) * L[160] / 10**6
                        + q * L[257] * (100 - L[250]) * L[251] / 10**6
                        - L[198] * L[200] / 100)
    r["fe2o3_input"] = st(sum(dry(b, fe2o3[i + 1]) for i, b in enumerate(blocks[:8]))
                          + q * fe2o3[10] * (100 - L[250]) * L[251] / 10**6
                          - L[198] * fe2o3[9] / 100)
    r["feo_oxygen"] = st(c("0.222") * r["feo_input"])
    r["fe2o3_oxygen"] = st(c("0.3") * r["fe2o3_input"])
    r["iron_oxide_oxygen"] = st(r["feo_oxygen"] + r["fe2o3_oxygen"])
    r["flux_caco3"] = st((dry(95, L[98]) + dry(111, L[114])) * 100 / 56)
    r["flux_mgco3"] = st((dry(95, L[99]) + dry(111, L[115])) * c("84.31") / c("40.31"))
    r["carbonate_co2"] = st(r["flux_caco3"] * 44 / 100 + r["flux_mgco3"] * 44 / c("84.31"))
    r["carbonate_oxygen"] = st(r["carbonate_co2"] * 32 / 40)
    si, mn, p = st(10 * L[184]), st(10 * L[185]), st(10 * L[186])
    r["oxygen_removed"] = st(si * 32 / c("28.09") + mn * 16 / c("54.94") + p * 80 / c("61.95")
                             + (r["iron_oxide_oxygen"] + r["carbonate_oxygen"]
                                - r["slag_feo_oxygen"]) / (c("0.001") * r["hot_metal_per_charge"]))
    r["coke_c"] = st((100 - L[161]) * r["coke_c_dry"] / 100)
    r["nut1_c"] = st((100 - L[135]) * r["nut1_c_dry"] / 100)
    r["coal_c"] = st((100 - L[250]) * r["coal_c_dry"] / 100)
    r["dust_carbon"] = st(L[198] * L[206] / 100)
    r["hm_carbon_per_t"] = st(10 * L[188])
    r["simnp_oxygen"] = st((L[184] * 32 / c("28.09") + L[185] * 16 / c("54.94")
                            + L[186] * 80 / c("61.95")) / 100)
    r["simnp_carbon"] = st(r["simnp_oxygen"] * 12 / 16)
    r["wustite_oxygen"] = st((c("143.7") * r["fe2o3_input"] / c("159.7") * c("0.222")
                              + r["feo_oxygen"] - r["slag_feo_oxygen"])
                             / r["hot_metal_per_charge"])
    return r


def gas_balance(L, cb_):
    r = {}
    m3 = c("22.4")
    top_n2_measured = st(100 - L[230] - L[221] - L[239])
    r["gas1_flow"] = st(L[290] / 60)
    r["humid_air_o2_pct"] = st((1 - m3 * L[182] / 18 * c("0.001")) * 21)
    r["blast_equivalent"] = st((1 - L[179] * r["humid_air_o2_pct"] / 2100) * L[178]
                               / (1 - c("0.01") * r["humid_air_o2_pct"]))
    r["dry_blast_h"] = st((1 - c("0.001") * L[182] * m3 / 18) * r["blast_equivalent"])
    r["blast_vapour_h"] = st(r["blast_equivalent"] - r["dry_blast_h"])
    r["blast_min"] = st(L[178] / 60)
    r["dry_blast_min"] = st(r["blast_min"] - r["blast_vapour_h"] / 60)
    r["blast_moisture"] = st(L[249] * 1000 * L[250] / 100 / L[178] + L[180]
                             + L[182] * L[276] / (L[178] + 1))
    r["blast_water"] = st(r["dry_blast_min"] * r["blast_moisture"] * c("0.001"))
    r["blast_o2"] = st(r["dry_blast_min"] * L[179] / 100 * 32 / m3)
    r["added_o2_m3"] = st((c("0.21") * L[276] + L[275]) / 60)
    r["added_o2_kg"] = st(r["added_o2_m3"] * 32 / m3)
    r["carrier_gas_flow"] = st(L[269] * L[249] / 1000)
    cb = ((r["blast_o2"] + r["added_o2_kg"]) * 12 / 16
          - r["gas1_flow"] * L[292] / 100 * 12 / m3
          - L[291] / 60 * L[300] / 100 * 12 / m3
          - L[291] / 60 * L[295] / 100 * 12 / m3
          - L[249] / 60 * cb_["coal_c_dry"] / 100)
    dry_coke = cb * 100 / cb_["coke_c_dry"]  # kg/min
    r["coke_n2"] = st(dry_coke * L[164] / 100 * m3 / 28)
    r["coke_h2"] = st(dry_coke * L[166] / 100 * m3 / 2)
    r["coke_o2"] = st(dry_coke * L[165] / 100 * m3 / 32)
    nitrogen = (r["dry_blast_h"] / 60 * c("0.79") + c("0.79") * L[276] / 60 + r["coke_n2"]
                + r["gas1_flow"] * L[294] / 100 + L[183] / 60
                + L[249] / 60 * L[254] / 100 * m3 / 28 + L[291] / 60 * L[297] / 100
                + r["carrier_gas_flow"] / 60 * L[271] / 100)
    r["top_gas_flow"] = st(nitrogen / (top_n2_measured / 100) - L[183] / 60)
    f = (L[183] / 60 + r["top_gas_flow"]) / r["top_gas_flow"]
    r["top_co2_pct"] = st(f * L[230])
    r["top_co_pct"] = st(f * L[221])
    r["top_h2_pct"] = st(f * L[239])
    r["top_n2_pct"] = st(100 - r["top_co2_pct"] - r["top_co_pct"] - r["top_h2_pct"])
    r["top_co_flow"] = st(r["top_gas_flow"] * r["top_co_pct"] / 100)
    r["top_co2_flow"] = st(r["top_gas_flow"] * r["top_co2_pct"] / 100)
    r["top_h2_flow"] = st(r["top_gas_flow"] * r["top_h2_pct"] / 100)
    r["top_co_oxygen"] = st(r["top_co_flow"] * 16 / m3)
    r["top_co2_oxygen"] = st(r["top_co2_flow"] * 32 / m3)
    r["gas1_h2"] = st(r["gas1_flow"] * L[292] / 100 * 2)
    r["blast_water_h2"] = st(r["blast_water"] * 2 / 18)
    r["water_formed"] = st(9 * (r["gas1_h2"] * 2 / m3 + r["blast_water_h2"]
                                + (2 * L[300] + L[296]) * L[291] / 60 / 100 * 2 / m3
                                + L[249] / 60 * L[253] / 100 + r["coke_h2"] * 2 / m3
                                - r["top_h2_flow"] * 2 / m3))
    r["water_oxygen"] = st(r["water_formed"] * 16 / 18)
    r["top_gas_oxygen"] = st(r["top_co_oxygen"] + r["top_co2_oxygen"] + r["water_oxygen"])
    r["blast_water_oxygen"] = st(r["blast_water"] - r["blast_water_h2"])
    r["gas1_oxygen"] = st(r["gas1_flow"] * L[293] * 32 / 100 / m3)
    r["gas2_oxygen"] = st((L[295] / 2 + L[298] + L[299]) * L[291] / 60 / 100 * 32 / m3)
    r["coal_oxygen"] = st(L[249] / 60 * L[255] / 100)
    r["oxygen_input_kg_min"] = st(r["blast_o2"] + r["added_o2_kg"] + r["blast_water_oxygen"]
                                  + r["gas1_oxygen"] + r["gas2_oxygen"] + r["coal_oxygen"]
                                  + r["coke_o2"] * 32 / m3
                                  + r["carrier_gas_flow"] / 60 * L[270] / 100 * 32 / m3)
    r["hot_metal_rate"] = st((r["top_gas_oxygen"] - r["oxygen_input_kg_min"])
                             / cb_["oxygen_removed"])
    kb = c("0.001") * L[178]
    r["n2_input"] = st((((100 - L[179]) * r["dry_blast_h"] / 100 + c("0.79") * L[276]
                         + L[290] * L[294] / 100 + L[291] * L[297] / 100
                         + r["carrier_gas_flow"] * L[271] / 100 + r["coke_n2"] * 60) * 28 / m3
                        + L[249] * L[254] / 100) / kb)
    r["h2_input"] = st(((L[290] * L[292] * 2 / 100 + (2 * L[300] + L[296]) * L[291] / 100
                         + r["coke_h2"] * 60) * 2 / m3 + r["blast_water_h2"] * 60
                        + L[249] * L[253] / 100) / kb)
    r["oxygen_input"] = st(r["oxygen_input_kg_min"] * 60 / kb)
    r["tuyere_carbon"] = st(r["oxygen_input"] * 12 / 16)
    return r


def tuyere_heat(L, cb_, g, probe_temp):
    r = {}
    m3 = c("22.4")
    tb = st(L[181] + 273)
    r["blast_temp_k"] = tb
    dbm, bw, cgf = g["dry_blast_min"], g["blast_water"], g["carrier_gas_flow"]
    gas = (dbm * 60 + bw * 60 * m3 / 18 + (L[294] + L[293]) * L[290] / 100
           + (L[271] + L[270]) * cgf / 100 + (L[297] + L[298] + L[295] + L[299]) * L[291] / 100
           + (m3 * L[254] / 28 + m3 * L[255] / 32) * L[249] / 100)
    gas_all = gas + L[276] + L[275]
    r["tuyere_o2_pct"] = st((dbm * 60 * L[179] / 100 + g["added_o2_m3"] * 60
                             + (bw - g["blast_water_h2"]) * m3 / 32 * 60 + L[290] * L[293] / 100
                             + cgf * L[270] / 100 + (L[295] / 2 + L[298]) * L[291] / 100
                             + L[249] * L[255] / 100 * m3 / 32) * 100 / gas_all)
    r["tuyere_n2_pct"] = st(((100 - L[179]) * dbm * 60 / 100 + c("0.79") * L[276]
                             + L[290] * L[294] / 100 + cgf * L[271] / 100 + L[291] * L[297] / 100
                             + L[249] * L[254] / 100 * m3 / 28) * 100 / gas_all)
    r["tuyere_gas_per_c"] = st(c("93.35") / r["tuyere_o2_pct"])
    r["tuyere_n2_per_c"] = st(r["tuyere_gas_per_c"] * r["tuyere_n2_pct"] / 100)
    r["blast_n2_pct"] = st((100 - L[179]) * dbm * 60 / gas)
    r["blast_n2_per_c"] = st(r["tuyere_gas_per_c"] * r["blast_n2_pct"] / 100)
    x = r["blast_n2_per_c"] * L[179] / (100 - L[179])
    r["tuyere_heat"] = st(2467 + L[181] / m3 * (
        (c("6.83") + c("0.0009") * tb - 12000 / tb**2) * r["tuyere_n2_per_c"]
        + (c("7.16") + c("0.001") * tb - 40000 / tb**2) * x
        + (c("7.3") + c("0.00245") * tb) * (r["tuyere_gas_per_c"] - r["tuyere_n2_per_c"] - x)))
    for name, a, b, cc, per in (("h_co", "6.79", "0.00098", -11000, m3),
                                ("h_co2", "10.57", "0.0021", -206000, m3),
                                ("h_h2", "6.52", "0.00078", 12000, m3),
                                ("h_h2o", "7.3", "0.00245", 8000, 18),
                                ("h_n2", "6.83", "0.0009", -12000, m3)):
        values = []
        for t in probe_temp:
            k = t + 273
            values.append(st((c(a) + c(b) * k + cc / k**2) * t / per))
        r[name] = values
    r["flame_temp_formula"] = st(c("0.7") * L[181] + 1545 + (L[179] - 21) * 50
                                 - c("5.5") * g["blast_moisture"]
                                 - c("1.82") * L[249] * 1000 / L[178])
    t0, t1 = L[272], tb
    s2, d, rr = t1**2 - t0**2, t1 - t0, 1 / t1 - 1 / t0
    carbon = c("0.00051") * s2 + 4 * d + 200000 * rr
    water = c("0.001225") * s2 + c("7.3") * d - 8000 * rr
    hydrogen = c("0.00039") * s2 + c("6.52") * d - 12000 * rr
    nitrogen = c("0.00045") * s2 + c("6.83") * d + 12000 * rr
    oxygen = c("0.0005") * s2 + c("7.16") * d + 40000 * rr
    kb = c("0.001") * L[178]
    coal_part = (carbon * cb_["coal_c_dry"] / 100 / 12 + water * L[250] / 100 / 18
                 + hydrogen * L[253] / 100 / 2 + nitrogen * L[254] / 100 / 28
                 + oxygen * L[255] / 100 / 32) * L[249] / kb
    carrier_part = (nitrogen * L[271] / 100 / m3 + oxygen * L[270] / 100 / m3) * cgf / kb
    rate = g["hot_metal_rate"]
    r["injectant_heating"] = st((coal_part + carrier_part) * L[178] * c("0.001") * c("0.001")
                                / (rate * 60))
    r["bosh_gas"] = st(
        dbm / rate * (100 + L[179]) / 100 + L[276] / rate / 60 * c("1.21")
        + L[275] / 60 / rate * 2
        + 4 * g["blast_moisture"] * c("0.001") * c("0.6222222222222222") * dbm / rate
        + g["gas1_flow"] / rate * L[292] / 100 * 2
        + g["gas1_flow"] / rate * (2 * L[293] + L[294]) / 100
        + L[291] / 60 / 100 / rate * (2 * L[299] + L[295] + L[296] + L[297] + 2 * L[300]
                                      + 2 * L[298])
        + L[249] / 60 / 100 / rate * (m3 * L[253] / 2 + m3 * L[254] / 28 + 2 * m3 * L[255] / 32)
        + cgf / 60 / rate * (2 * L[270] + L[271]) / 100)
    r["coke_water_oxygen"] = st((g["coke_o2"] * 32 / m3 + g["blast_water_oxygen"]) / rate)
    r["coke_water_carbon"] = st(r["coke_water_oxygen"] * 12 / 16)
    r["hot_metal_per_blast"] = st(rate / (c("0.001") * dbm))
    r["blast_o2_pct"] = st((c("0.21") * dbm * 60 + L[275] + c("0.21") * L[276]) * 100
                           / (dbm * 60 + L[275] + L[276]))
    # blast_o2_pct is of the dry blast with the added oxygen and air: E m3 of that per m3 of
    # dry blast, exactly 1 without either.
    enrichment = (dbm * 60 + L[275] + L[276]) / (dbm * 60)
    r["tuyere_carbon_per_t"] = st(1000 * enrichment * r["blast_o2_pct"] / 100 * 12 / c("11.2")
                                  / r["hot_metal_per_blast"] + r["coke_water_carbon"])
    r["carbonate_carbon"] = st(cb_["carbonate_co2"] / (c("0.001") * cb_["hot_metal_per_charge"])
                               * 12 / 44)
    r["gasified_carbon"] = st(enrichment * (100 - r["blast_o2_pct"]) * 1000 / 100 * 12 / m3
                              / r["hot_metal_per_blast"] * (g["top_co_pct"] + g["top_co2_pct"])
                              / g["top_n2_pct"] - r["carbonate_carbon"])
    r["reduction_carbon"] = st(r["gasified_carbon"] - r["tuyere_carbon_per_t"])
    r["blast_water_heat"] = st(((c("7.3") + c("0.00245") * tb) * L[181] / 18 + 594)
                               * (bw - L[249] * L[250] / 100 / 60
                                  - c("0.001") * L[182] * L[276] / 60) * c("0.001") / rate)
    r["moisture_heat_cost"] = st(((c("7.3") + c("0.00245") * (L[248] + 273)) * c("0.001")
                                  * L[248] / 18 + c("2.16")) * bw / rate)
    r["injectant_heat_cost"] = st((L[290] * L[292] + L[291] * L[300]) * c("0.8") / 100 / rate
                                  / 60)
    r["tuyere_heat_available"] = st(c("0.001") * L[178] * g["tuyere_carbon"] / 60 / rate
                                    * r["tuyere_heat"] * c("0.001") - r["injectant_heat_cost"]
                                    - r["moisture_heat_cost"] - r["injectant_heating"]
                                    + r["blast_water_heat"])
    hmpc, coke_c = cb_["hot_metal_per_charge"], cb_["coke_c"]
    r["coke_heat_term"] = st(((L[159] + L[127] + L[143]) / hmpc / c("0.001")
                              - cb_["dust_carbon"] / (c("0.001") * hmpc * coke_c / 100)
                              - (cb_["hm_carbon_per_t"] + r["reduction_carbon"]) * 100 / coke_c)
                             * (c("0.585") * coke_c + c("5.405") * L[161]) / 100)
    r["bosh_n2"] = st(c("0.001") * L[178] * g["n2_input"] / 60 / rate * m3 / 28)
    r["bosh_h2"] = st(c("0.001") * L[178] * g["h2_input"] / 60 / rate * m3 / 2)
    r["bosh_co"] = st(r["bosh_gas"] - r["bosh_n2"] - r["bosh_h2"])
    r["bosh_h2_pct"] = st(r["bosh_h2"] / r["bosh_gas"] * 100)
    r["bosh_n2_pct"] = st(r["bosh_n2"] / r["bosh_gas"] * 100)
    r["bosh_co_pct"] = st(r["bosh_co"] / r["bosh_gas"] * 100)
    r["flame_temp"] = flame_root(r)
    r["injectant_carbon"] = st((L[290] * L[292] * 12 / m3 + L[249] * cb_["coal_c_dry"]
                                + (L[299] + L[295] + L[300]) * L[291] * 12 / m3) / 100 / kb)
    r["blast_water_per_1000_m3"] = st(bw * 60 / kb)
    r["hm_carbon"] = st(L[188] / 100)
    return r


def flame_root(r):
    """Root of the tuyere heat balance between 1000 and 25000 degC, or None."""
    n, h, cc = r["bosh_n2_pct"] / 100, r["bosh_h2_pct"] / 100, r["bosh_co_pct"] / 100
    v = r["bosh_gas"]
    q = r["tuyere_heat_available"] + r["coke_heat_term"]
    a4 = (c("4.01785") * n + c("3.48214") * h + c("4.375") * cc) * c("0.00001") * v
    a3 = (c("3378.16461") * n + c("3195.90184") * h + c("3385.1875") * cc) * c("0.0001") * v
    a2 = ((c("17546.43974") * n + c("16671.06283") * h + c("17528.81813") * cc) * c("0.01") * v
          - 1000 * q)
    a1 = (c("24077.86028") * n + c("22973.46969") * h + c("23973.47315") * cc) * v - 546000 * q
    a0 = 74529 * 1000 * q
    a = [float(x) for x in (a4, a3, a2, a1, a0)]

    def f(t):
        return a[0] * t**4 + a[1] * t**3 + a[2] * t**2 + a[3] * t - a[4]

    lo, hi = 1000.0, 25000.0
    if f(lo) * f(hi) > 0:
        return None
    for _ in range(100):
        m = (lo + hi) / 2
        if f(lo) * f(m) < 0:
            hi = m
        else:
            lo = m
    return Fraction(lo)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FILE
    L = read_lines(path)
    fe2o3, coke_ash_feo = prepare(L)
    probe_temp = [L[239 + p] for p in range(1, 9)]
    cb_ = charge_balance(L, fe2o3, coke_ash_feo)
    g = gas_balance(L, cb_)
    th = tuyere_heat(L, cb_, g, probe_temp)
    for group in (cb_, g, th):
        for name, value in group.items():
            if isinstance(value, list):
                print(name, " ".join(repr(float(x)) for x in value))
            else:
                print(name, repr(float(value)) if value is not None else None)
    # Plausibility figures.
    hm = float(cb_["hot_metal_per_charge"])
    print("# hot metal per day, t/d:", float(g["hot_metal_rate"]) * 1440)
    print("# coke rate, kg/t:", float(L[159]) / hm * 1000)
    print("# top gas, m3/min and m3/h:", float(g["top_gas_flow"]),
          float(g["top_gas_flow"]) * 60)


if __name__ == "__main__":
    main()
