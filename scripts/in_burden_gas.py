#!/usr/bin/env python3
"""Gas analyses at the eight probe points that agree with a probe temperature profile and with
the top gas: the rule of the in-burden samples (samples/derive.sh) and of the furnace year of
scripts/generate-archive.

Gas that has risen through a hot part of the burden has done less reduction work: its CO2 share
of CO + CO2 (the utilisation) is lower and, with more solution loss, its CO + CO2 a little
higher. Both are taken as straight lines in the probe temperature about the blast-weighted mean
temperature of the points; the utilisation at that mean is then chosen so that the blast-weighted
mean CO and CO2 of the points equal the top gas's (lines 221 and 230 of the data file). The
weights are the shares of the hot blast of the rings (ring_blast of a run, --json). Between
centre-working, W-shaped and wall-working profiles they move by less than 0.01 of the blast (ring
8: 0.251 to 0.259), which moves the weighted means by less than 0.2 %, so the shares of one run
stand for all (RING_BLAST_SHARES below); a sample is made with the shares of its own run.

Used as a module (scripts/generate-archive) and as a program, for a sample:

    scripts/in_burden_gas.py TOP_CO TOP_CO2 T1 ... T8 [--shares S1 ... S8]

prints the derive-sample changes of lines 213-220 (CO) and 222-229 (CO2), rounded to 0.1 %.
"""
import sys

# Shares of the hot blast through rings 1 (axis) to 8 (wall): ring_blast / line 178 of the run of
# samples/2024-03-04.pzd (the centre-working reference), cohesive-zone-batch --json.
RING_BLAST_SHARES = (0.0050, 0.0386, 0.0741, 0.1075, 0.1403, 0.1736, 0.2102, 0.2507)

# Judgement figures, fitted by eye to the reference state 2023-11-05.pzd (axis 720 degC with a
# utilisation of 0.345, mid-radius 150 degC with 0.533; CO + CO2 44.0 % against 42.4 %):
UTILISATION_PER_DEGC = 0.00033  # fall of CO2 / (CO + CO2) per degC hotter, 1/degC
CARBON_GAS_PER_DEGC = 0.002  # rise of CO + CO2 per degC hotter, % per degC


def point_gas(temps, top_co, top_co2, shares=RING_BLAST_SHARES):
    """CO and CO2 (%) at the eight points for probe temperatures `temps` (degC)."""
    total = sum(shares)
    weights = [w / total for w in shares]
    mean_temp = sum(w * t for w, t in zip(weights, temps))
    top_sum = top_co + top_co2
    # The CO + CO2 line has the top gas's sum at the weighted mean temperature, so its weighted
    # mean is the top gas's sum exactly.
    sums = [top_sum + CARBON_GAS_PER_DEGC * (t - mean_temp) for t in temps]
    # Utilisation u = u0 - b (t - mean): sum w S u = top CO2 fixes u0.
    spread = sum(w * s * (t - mean_temp) for w, s, t in zip(weights, sums, temps))
    u0 = (top_co2 + UTILISATION_PER_DEGC * spread) / top_sum
    utilisation = [u0 - UTILISATION_PER_DEGC * (t - mean_temp) for t in temps]
    return [(s * (1.0 - u), s * u) for s, u in zip(sums, utilisation)]


def weighted_means(co, co2, shares=RING_BLAST_SHARES):
    """Blast-weighted mean CO and CO2 (%) of the points."""
    total = sum(shares)
    return (sum(w * c for w, c in zip(shares, co)) / total,
            sum(w * c for w, c in zip(shares, co2)) / total)


def main(argv):
    if "--shares" in argv:
        at = argv.index("--shares")
        shares = [float(x) for x in argv[at + 1:at + 9]]
        argv = argv[:at] + argv[at + 9:]
    else:
        shares = RING_BLAST_SHARES
    if len(argv) != 10:
        sys.exit(__doc__)
    top_co, top_co2 = float(argv[0]), float(argv[1])
    temps = [float(x) for x in argv[2:10]]
    gas = point_gas(temps, top_co, top_co2, shares)
    print(" ".join("%d=%.1f" % (213 + p, co) for p, (co, _) in enumerate(gas)))
    print(" ".join("%d=%.1f" % (222 + p, co2) for p, (_, co2) in enumerate(gas)))


if __name__ == "__main__":
    main(sys.argv[1:])
