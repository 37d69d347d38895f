// The CIEDE2000 colour difference of two sRGB colours (CIE Lab under D65), the measure
// of how far apart two colours look.
#pragma once

#include <QColor>
#include <cmath>
#include <numbers>

namespace differenza {

struct Lab {
  double L, a, b;
};

inline Lab DaRgb(QColor c) {
  auto lineare = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double r = lineare(c.redF()), g = lineare(c.greenF()), b = lineare(c.blueF());
  // XYZ relative to the D65 white point.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Sharma, Wu and Dalal's formulation, with kL = kC = kH = 1, in its steps.
namespace passi {

constexpr double kPi = std::numbers::pi;
inline double Radianti(double gradi) {
  return gradi * kPi / 180.0;
}
inline double Pow7Su25(double c) {  // the chroma's weight: c^7 / (c^7 + 25^7), square-rooted
  const double c7 = std::pow(c, 7.0);
  return std::sqrt(c7 / (c7 + std::pow(25.0, 7.0)));
}

// A colour's chroma C' and hue h' (degrees, 0 to 360) after the a axis is stretched by g.
struct Cromia {
  double C, h;
};
inline Cromia Primo(Lab c, double g) {
  const double a = (1.0 + g) * c.a;
  double h = 0.0;
  if (a != 0.0 || c.b != 0.0) {
    h = std::atan2(c.b, a) * 180.0 / kPi;
    if (h < 0.0) h += 360.0;
  }
  return {std::hypot(a, c.b), h};
}

// The hue difference, the shorter way round; none where either colour is grey.
inline double DifferenzaTinta(Cromia p, Cromia q) {
  if (p.C * q.C == 0.0) return 0.0;
  double dh = q.h - p.h;
  if (dh > 180.0) dh -= 360.0;
  if (dh < -180.0) dh += 360.0;
  return dh;
}

// The mean hue, the shorter way round; the plain sum where either colour is grey.
inline double TintaMedia(Cromia p, Cromia q) {
  const double somma = p.h + q.h;
  if (p.C * q.C == 0.0) return somma;
  if (std::abs(p.h - q.h) <= 180.0) return somma / 2.0;
  return somma < 360.0 ? (somma + 360.0) / 2.0 : (somma - 360.0) / 2.0;
}

// The hue's weighting function T at the mean hue.
inline double PesoTinta(double hm) {
  return 1.0 - 0.17 * std::cos(Radianti(hm - 30.0)) + 0.24 * std::cos(Radianti(2.0 * hm)) +
         0.32 * std::cos(Radianti(3.0 * hm + 6.0)) - 0.20 * std::cos(Radianti(4.0 * hm - 63.0));
}

}  // namespace passi

inline double DeltaE2000(Lab p, Lab q) {
  using namespace passi;
  const double g = 0.5 * (1.0 - Pow7Su25((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2.0));
  const Cromia c1 = Primo(p, g), c2 = Primo(q, g);
  const double dL = q.L - p.L, dC = c2.C - c1.C;
  const double dH =
      2.0 * std::sqrt(c1.C * c2.C) * std::sin(Radianti(DifferenzaTinta(c1, c2) / 2.0));

  const double Lm = (p.L + q.L) / 2.0, Cm = (c1.C + c2.C) / 2.0, hm = TintaMedia(c1, c2);
  const double dTheta = 30.0 * std::exp(-std::pow((hm - 275.0) / 25.0, 2.0));
  const double sl =
      1.0 + 0.015 * (Lm - 50.0) * (Lm - 50.0) / std::sqrt(20.0 + (Lm - 50.0) * (Lm - 50.0));
  const double sc = 1.0 + 0.045 * Cm, sh = 1.0 + 0.015 * Cm * PesoTinta(hm);
  const double rt = -std::sin(Radianti(2.0 * dTheta)) * 2.0 * Pow7Su25(Cm);
  return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                   rt * (dC / sc) * (dH / sh));
}

}  // namespace differenza
