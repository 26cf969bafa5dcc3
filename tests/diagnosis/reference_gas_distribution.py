#!/usr/bin/env python3
"""Independent calculation of the gas-distribution indices that
tests/diagnosis/gas_distribution_test.cpp expects of the reference samples 2023-11-05.pzd and
2024-03-04.pzd, written from the formulas of the diagnosis, not from the C++ code, in exact
rational arithmetic on the run's stored doubles.

Input: the JSON document of the run (cohesive-zone-batch --json DOC.json samples/2023-11-05.pzd);
prints each index with 17 significant digits:

    python3 tests/diagnosis/reference_gas_distribution.py DOC.json

Formulas (k = 1 the axis .. 8 the wall, 9 the corrected top gas):
    w_k   = ring_area[k] / throat_area, normalised by their sum
    eta_k = CO2_k / (CO_k + CO2_k) * 100
    mean  = sum w_k eta_k / sum w_k;  T_mean = sum w_k T_k / sum w_k
    centre difference = mean - eta_1;  wall difference = mean - eta_8
    peak  = max eta_k over k = 3..7;  wall below peak = peak - eta_8
    D_k   = (CO_k + CO2_k) / (CO_9 + CO2_9)
    wall gas load = (ring_blast[8] / sum ring_blast) / w_8
"""
import json
import sys
from fractions import Fraction as F


def main(path):
    s = json.load(open(path))["state"]
    co = [F(x) for x in s["probe_co"]]
    co2 = [F(x) for x in s["probe_co2"]]
    temp = [F(x) for x in s["probe_temp"]]
    area = [F(x) for x in s["ring_area"]]
    throat = F(s["throat_area"])
    blast = [F(x) for x in s["ring_blast"]]
    w = [area[k] / throat for k in range(8)]
    eta = [co2[k] / (co[k] + co2[k]) * 100 for k in range(9)]
    mean = sum(w[k] * eta[k] for k in range(8)) / sum(w)
    t_mean = sum(w[k] * temp[k] for k in range(8)) / sum(w)
    peak = max(eta[2:7])
    dilution = [(co[k] + co2[k]) / (co[8] + co2[8]) for k in range(8)]
    out = {
        "top_co_utilisation": eta[8],
        "mean_co_utilisation": mean,
        "axis_co_utilisation": eta[0],
        "wall_co_utilisation": eta[7],
        "centre_difference": mean - eta[0],
        "wall_difference": mean - eta[7],
        "peak_co_utilisation": peak,
        "peak_ring": eta[2:7].index(peak) + 3,
        "wall_below_peak": peak - eta[7],
        "mean_probe_temp": t_mean,
        "axis_temp_ratio": temp[0] / t_mean,
        "wall_temp_ratio": temp[7] / t_mean,
        "dilution_min": min(dilution),
        "dilution_min_ring": dilution.index(min(dilution)) + 1,
        "wall_gas_load": (blast[7] / sum(blast)) / w[7],
    }
    for name, value in out.items():
        print(f'{{"{name}", {float(value):.17g}}},')


if __name__ == "__main__":
    main(sys.argv[1])
