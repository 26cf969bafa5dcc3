#pragma once
// Text on the picture: the labels of the probe and tuyere levels and the title.
//
// One font for the whole picture (the drawing sets none of its own): a condensed sans face at
// 11 px, made smaller if need be until its line height is at most kMaxTextLineHeight pixels, so
// that the two probe labels, written 16 pixels apart, do not overlap. Glyphs are drawn without
// antialiasing, in one colour, so that a black label is a black border for the fills like any
// other black line.
//
// Text needs the application's font database: without a QGuiApplication no text is drawn.

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

namespace cz {

inline constexpr int kMaxTextLineHeight = 16;

// True when text can be drawn (a QGuiApplication exists).
bool CanDrawText();

// The picture's font. Requires CanDrawText().
QFont CanvasFont();

// Writes `text` with its top left corner at (x, y): first its box, the text's advance wide
// and one line high, filled with `background`, then the glyphs in `colour`. Returns the
// advance width in pixels (0 when no text can be drawn).
int DrawOpaqueText(QImage& image, int x, int y, const QString& text, QRgb background, QRgb colour);

}  // namespace cz
