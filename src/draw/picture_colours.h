#pragma once
// The colours of the furnace section.

#include <QRgb>

namespace cz {

inline constexpr QRgb kBlack = qRgb(0, 0, 0);         // outlines, labels, the zone outline
inline constexpr QRgb kWhite = qRgb(255, 255, 255);   // the field; the clipping fills
inline constexpr QRgb kTeal = qRgb(0, 128, 128);      // the cohesive zone
inline constexpr QRgb kRed = qRgb(255, 0, 0);         // the reserve-zone (1000 degC) line
inline constexpr QRgb kGreen = qRgb(0, 128, 0);       // the edges of a coke window band
inline constexpr QRgb kSilver = qRgb(192, 192, 192);  // the coke window bands

}  // namespace cz
