#!/bin/sh
# Derives the bundled furnace states from the reference state 2023-11-05.pzd (input.dat holds the
# same values). Each call changes only the lines named; every other line, and every label, stays
# as in the reference. Line 302 is the date (days since 1899-12-30), and each file is named after it.
# Run from anywhere: sh samples/derive.sh
set -e
cd "$(dirname "$0")"
derive=../scripts/derive-sample
base=2023-11-05.pzd
# The injection state's operating lines (coke, blast, charges, coal, oxygen, gases) and its probe
# H2, shared by the burden-surface and the in-burden injection samples.
injection="159=8400 178=210000 180=10 181=1150 197=8.4 249=27000 275=10000 290=4000 291=1500"
injection_h2="231=4.3 232=4.2 233=4.1 234=4.0 235=4.0 236=3.9 237=3.9 238=4.0 239=4.0"

# Flat zone: the central gas flow is held back. The axis runs at 440 degC instead of 720 and the
# radial temperature profile is flatter; the gas at the inner points is used better (less CO, more
# CO2, the sum of both per point as before), so the blast-weighted mean of the probe gas still
# matches the top gas.
$derive $base 2023-11-19.pzd \
  213=26.0 214=25.4 215=24.0 216=22.0 217=20.8 218=20.3 219=21.0 220=23.0 \
  222=18.0 223=18.3 224=19.1 225=20.8 226=21.7 227=22.1 228=21.6 229=20.1 \
  240=440 241=380 242=300 243=240 244=195 245=175 246=190 247=250 \
  302=45249.3125

# Doubtful probe point: the gas sample at the axis (point 1) is diluted with a quarter of purge
# nitrogen; CO, CO2 and H2 read 0.75 times the reference values (28.8, 15.2, 1.8).
$derive $base 2023-12-03.pzd \
  213=21.6 222=11.4 231=1.35 \
  302=45263.375

# Impossible probe data: the CO2 at point 4 was entered as 2.1 instead of 21.0.
$derive $base 2023-12-04.pzd \
  225=2.1 \
  302=45264.4375

# Heavy supplement charge: lump ore (supplement 1) raised from 1200 to 3500 kg per charge in place
# of 2450 kg of sinter 1, with the same iron per charge.
$derive $base 2024-01-10.pzd \
  1=28550 31=3500 \
  302=45301.5

# Coal and gas injection with oxygen enrichment: 27 t/h of coal (coal and carrier-gas analysis as
# in the reference), 4000 m3/h of natural gas (gas 1), 1500 m3/h of coke-oven gas (gas 2) and
# 10000 m3/h of oxygen; blast 210000 m3/h at 1150 degC with 10 g/m3 moisture; coke cut from 11500
# to 8400 kg per charge, 8.4 charges per hour. The top gas and every probe point carry 2.5 % more
# H2, 0.5 % less CO and 1.2 % more CO2 than in the reference.
$derive $base 2024-02-14.pzd \
  $injection \
  213=28.3 214=26.8 215=23.8 216=21.3 217=19.8 218=19.3 219=20.3 220=23.3 221=21.4 \
  222=16.4 223=17.6 224=20.0 225=22.2 226=23.4 227=23.8 228=23.0 229=20.5 230=22.1 \
  $injection_h2 \
  302=45336.5625

# In-burden states: a probe 4.91 m below the stock line sees the burden several hundred degrees
# hotter than the burden surface. The gas temperatures (lines 240-247) are in the published ranges
# of in-burden probes (axis 800-1000 degC in a centre-working furnace, mid-radius 400-600, wall
# 400-700); the CO and CO2 of each point follow from its temperature and the top gas by
# scripts/in_burden_gas.py (hotter points use the gas less; the blast-weighted mean CO and CO2 of
# the points equal the top gas's), which printed the values below, e.g.
#   scripts/in_burden_gas.py 21.9 20.9 900 800 650 520 450 420 450 520
# The H2 of the points stays as in the reference.

# Centre-working reference: a hot axis (900 degC), the coolest gas at mid-radius (420 degC) and a
# warmer wall (520 degC); an inverted-V zone. input.dat holds the same values.
$derive $base 2024-03-04.pzd \
  213=28.1 214=26.5 215=24.2 216=22.2 217=21.1 218=20.7 219=21.1 220=22.2 \
  222=15.5 223=16.9 224=18.9 225=20.6 226=21.6 227=22.0 228=21.6 229=20.6 \
  240=900 241=800 242=650 243=520 244=450 245=420 246=450 247=520 \
  302=45355.375
cp 2024-03-04.pzd input.dat

# W-shaped: a hot axis and a hot wall (950 and 850 degC) with cool mid-radius rings (540 degC):
# a strong peripheral gas flow beside the central one.
$derive $base 2024-03-11.pzd \
  213=25.7 214=23.4 215=20.7 216=19.5 217=19.8 218=21.0 219=22.8 220=24.1 \
  222=17.6 223=19.6 224=22.0 225=23.0 226=22.8 227=21.7 228=20.1 229=19.0 \
  240=950 241=800 242=620 243=540 244=560 245=640 246=760 247=850 \
  302=45362.625

# Wall-working: the gas goes up along the wall; the temperature rises from 600 degC at the axis
# to 900 degC at the wall.
$derive $base 2024-03-18.pzd \
  213=18.8 214=19.4 215=20.0 216=20.6 217=21.2 218=21.8 219=22.6 220=23.3 \
  222=23.6 223=23.1 224=22.5 225=22.0 226=21.5 227=21.0 228=20.3 229=19.7 \
  240=600 241=640 242=680 243=720 244=760 245=800 246=850 247=900 \
  302=45369.25

# In-burden with coal and gas injection and oxygen enrichment: the injection, blast, coke and
# charging lines, the top gas and the probe H2 of 2024-02-14.pzd, with the centre-working
# temperatures; the point CO and CO2 from that top gas (21.4 % CO, 22.1 % CO2).
$derive $base 2024-03-25.pzd \
  $injection \
  213=27.6 214=26.0 215=23.7 216=21.7 217=20.6 218=20.2 219=20.6 220=21.7 221=21.4 \
  222=16.7 223=18.1 224=20.1 225=21.8 226=22.8 227=23.2 228=22.8 229=21.8 230=22.1 \
  $injection_h2 \
  240=900 241=800 242=650 243=520 244=450 245=420 246=450 247=520 \
  302=45376.5

# In-burden with one diluted probe sample: the centre-working reference with the gas sample at the
# axis (point 1) diluted by a quarter of purge nitrogen; CO, CO2 and H2 read 0.75 times the
# values of 2024-03-04.pzd (28.1, 15.5, 1.8).
$derive $base 2024-04-02.pzd \
  213=21.1 214=26.5 215=24.2 216=22.2 217=21.1 218=20.7 219=21.1 220=22.2 \
  222=11.6 223=16.9 224=18.9 225=20.6 226=21.6 227=22.0 228=21.6 229=20.6 \
  231=1.35 \
  240=900 241=800 242=650 243=520 244=450 245=420 246=450 247=520 \
  302=45384.75
