#!/usr/bin/env python3
"""Independent computation of the texts that number_format_test.cpp expects.

Each double is expanded to its exact decimal value with Python's Decimal (which converts a
float without any rounding), rounded half away from zero to at most P significant digits and
at most D decimals, and written with exactly D decimals; an integer part of more than P digits
after the rounding gives d.dddE+xx with P significant digits. Run it to print the table:

    python3 tests/platform/reference_number_format.py
"""
from decimal import Decimal, ROUND_HALF_UP, getcontext

getcontext().prec = 2000  # enough for every exact double


def integer_digits(d):
    """Digits before the decimal point of |d| (0 or less below 1), as the leading digit lies."""
    if d == 0:
        return 0
    return d.adjusted() + 1


def fixed(value, p, dec, point=".", thousands=None):
    d = abs(Decimal(value))  # exact binary value
    negative = value < 0 or str(value).startswith("-")
    e = integer_digits(d)
    kept = min(dec, p - e)
    rounded = d.quantize(Decimal(1).scaleb(-kept), rounding=ROUND_HALF_UP) if d else d
    if rounded == 0:
        negative = False
    if integer_digits(rounded) > p:
        exp = integer_digits(rounded) - 1
        mantissa = (rounded.scaleb(-exp)).quantize(Decimal(1).scaleb(-(p - 1)))
        text = f"{mantissa:f}".replace(".", point)
        return ("-" if negative else "") + f"{text}E{'+' if exp >= 0 else '-'}{abs(exp):02d}"
    text = f"{rounded.quantize(Decimal(1).scaleb(-dec)):f}"
    whole, _, frac = text.partition(".")
    if thousands is not None:
        whole = f"{int(whole):,}".replace(",", thousands)
    return ("-" if negative else "") + whole + (point + frac if dec > 0 else "")


CASES = [
    (180123.6, 6, 0), (123.456, 4, 2), (24.6, 6, 2), (0.125, 4, 2), (0.375, 6, 2),
    (2.675, 6, 2), (1.005, 6, 2), (2.5, 6, 0), (-2.5, 6, 0), (0.5, 6, 0), (1.5, 6, 0),
    (-1234.5, 6, 1), (-0.004, 6, 2), (-0.005, 6, 2), (-0.0, 6, 2), (0.0, 6, 0),
    (0.006, 6, 2), (0.0004, 6, 2), (0.012345, 4, 6), (9.9996, 4, 6), (123456.7, 6, 2),
    (999999.4, 6, 0), (999999.6, 6, 0), (1e6, 6, 2), (12345.6, 4, 2), (-12345.6, 4, 2),
    (1e300, 6, 2), (1.7976931348623157e308, 6, 0), (5e-324, 6, 2), (4.17, 6, 2),
]

if __name__ == "__main__":
    for v, p, dec in CASES:
        print(f"{v!r:>24} fixed({p},{dec}) = {fixed(v, p, dec)}")
    for v, p, dec in [(1234567.891, 10, 2), (999.5, 6, 0), (-1234.5, 6, 0), (18.5, 4, 2)]:
        print(f"{v!r:>24} grouped({p},{dec}) = {fixed(v, p, dec, '.', ',')}"
              f"  {fixed(v, p, dec, ',', '.')}  {fixed(v, p, dec, ',', ' ')}")
