#!/usr/bin/env python3
"""Independent calculation of the furnace-history baseline that
tests/diagnosis/history_test.cpp expects: the median and the median absolute deviation of each
judged index over the runs of the 30 days before a run's data date, from the JSON documents of
the earlier runs (their states), written from the formulas and not from the C++ code.

    python3 tests/diagnosis/reference_baseline.py DATA_DATE DOC.json...

DATA_DATE in days since 1899-12-30. Prints one line per judged index with a value in at least
one run, "NAME MEDIAN SPREAD RUNS", or "too little history RUNS" under 20 runs. Runs at the same
data date count once (the later document).
"""
import json
import statistics
import sys
from fractions import Fraction as F

JUDGED = ["centre_difference", "axis_temp_ratio", "wall_below_peak", "wall_temp_ratio",
          "wall_difference", "dilution_min"]


def indices(state):
    co = [F(x) for x in state["probe_co"]]
    co2 = [F(x) for x in state["probe_co2"]]
    temp = [F(x) for x in state["probe_temp"]]
    w = [F(a) / F(state["throat_area"]) for a in state["ring_area"][:8]]
    eta = [co2[k] / (co[k] + co2[k]) * 100 for k in range(9)]
    mean = sum(w[k] * eta[k] for k in range(8)) / sum(w)
    t_mean = sum(w[k] * temp[k] for k in range(8)) / sum(w)
    dilution = [(co[k] + co2[k]) / (co[8] + co2[8]) for k in range(8)]
    return {
        "centre_difference": mean - eta[0],
        "axis_temp_ratio": temp[0] / t_mean,
        "wall_below_peak": max(eta[2:7]) - eta[7],
        "wall_temp_ratio": temp[7] / t_mean,
        "wall_difference": mean - eta[7],
        "dilution_min": min(dilution),
    }


def main(date, paths):
    runs = {}
    for path in paths:
        document = json.load(open(path))
        if document["error"] is not None:
            continue  # a run that did not complete has no diagnosis
        state = document["state"]
        if date - 30 <= state["data_date"] < date:
            runs[state["data_date"]] = indices(state)
    if len(runs) < 20:
        print("too little history", len(runs))
        return
    for name in JUDGED:
        values = [run[name] for run in runs.values()]
        median = statistics.median(values)
        spread = statistics.median([abs(v - median) for v in values])
        print(name, repr(float(median)), repr(float(spread)), len(values))


if __name__ == "__main__":
    main(float(sys.argv[1]), sys.argv[2:])
