#!/usr/bin/env python3
"""Independent record of the pixel positions the drawing tests expect on the 800 x 610
picture: axis x0 = 400, throat top y0 = 35, scale 535 px per 29690 mm, offsets rounded half
to even (Python's round on exact fractions), radial lines from their ten-digit divisors."""
from fractions import Fraction as F

FY = F(610 - 75, 29690)
X0, Y0 = (800 - 40) // 2 + 20, 35


def px(mm):
    return round(F(mm) * FY)


def row(depth):
    return Y0 + px(depth)


C = {2: '76.25', 3: '38.125', 4: '25.41666667', 5: '19.0625', 6: '15.25', 7: '12.70833333',
     8: '10.89285714'}
E = {2: '37.45430809', 3: '18.72715405', 4: '12.48476936', 5: '9.363577023',
     6: '7.490861619', 7: '6.242384682', 8: '5.350615442'}


def line(k, d):
    d = F(d)
    if k == 1 or k < 1 or k > 9 or d > 25600:
        return F(0)
    if k == 9:
        if d <= 20595:
            return 3650 + (d - 2295) / F('10.16666667')
        if d <= 22595:
            return F(5450)
        if d <= 25464:
            return 5450 - (d - 22595) / F('4.989565217')
        return F(4875)
    if d <= 20595:
        return (k - 1) * F('486.6') + (d - 2295) / F(C[k])
    if d <= 22595:
        return (k - 1) * F('726.6')
    if d <= 25464:
        return (k - 1) * F('726.6') - (d - 22595) / F(E[k])
    return (k - 1) * 650


print('x0', X0, 'y0', Y0)
print('half-widths: throat', px(3650), 'belly', px(5450), 'hearth', px(4875))
for depth in (2295, 4910, 7000, 9000, 12000, 12500, 13000, 13150, 13200, 13320, 13500, 15000,
              20595, 22595, 25464, 25600, 29690):
    print('row of', depth, '=', row(depth))
print('wall at 9000', px(line(9, 9000)), 'at 13500', px(line(9, 13500)),
      'at 12000', px(line(9, 12000)), 'at 15000', px(line(9, 15000)),
      'at 12500', px(line(9, 12500)))
print('line 3 at 13150', px(line(3, 13150)), 'line 4', px(line(4, 13150)),
      'line 5', px(line(5, 13150)))
print('belly shortfall', float(5450 - line(9, 20595)),
      'hearth shortfall', float(4875 - line(9, 25464)), 'wall at 0', float(line(9, 0)))
print('leg seed: line 8 at 21000', px(line(8, 21000)), 'row', row((21000 + 23500) / 2))
