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

// Sharma, Wu and Dalal's formulation, with kL = kC = kH = 1.
inline double DeltaE2000(Lab p, Lab q) {
  constexpr double pi = std::numbers::pi;
  auto gradi = [](double rad) { return rad * 180.0 / pi; };
  auto radianti = [](double deg) { return deg * pi / 180.0; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cm7 = std::pow((c1 + c2) / 2.0, 7.0);
  const double g = 0.5 * (1.0 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
  const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
  auto tinta = [&](double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = gradi(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = tinta(p.b, a1), h2 = tinta(q.b, a2);

  const double dL = q.L - p.L, dC = C2 - C1;
  double dh = 0.0;
  if (C1 * C2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(C1 * C2) * std::sin(radianti(dh / 2.0));

  const double Lm = (p.L + q.L) / 2.0, Cm = (C1 + C2) / 2.0;
  double hm = h1 + h2;
  if (C1 * C2 != 0.0) {
    if (std::abs(h1 - h2) <= 180.0)
      hm /= 2.0;
    else
      hm = h1 + h2 < 360.0 ? (hm + 360.0) / 2.0 : (hm - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(radianti(hm - 30.0)) +
                   0.24 * std::cos(radianti(2.0 * hm)) + 0.32 * std::cos(radianti(3.0 * hm + 6.0)) -
                   0.20 * std::cos(radianti(4.0 * hm - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((hm - 275.0) / 25.0, 2.0));
  const double Cm7 = std::pow(Cm, 7.0);
  const double rc = 2.0 * std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7.0)));
  const double sl =
      1.0 + 0.015 * (Lm - 50.0) * (Lm - 50.0) / std::sqrt(20.0 + (Lm - 50.0) * (Lm - 50.0));
  const double sc = 1.0 + 0.045 * Cm, sh = 1.0 + 0.015 * Cm * t;
  const double rt = -std::sin(radianti(2.0 * dTheta)) * rc;
  return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                   rt * (dC / sc) * (dH / sh));
}

}  // namespace differenza
