// The colour code's numberings and lookups. Every meaning is read from CodiceColori, so a
// colour is described in one place only.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/core.h"
#include "core/estesa.h"
#include "core/potenze.h"

namespace stripolo {
namespace {

constexpr Rgb kBianco = 0xFFFFFF;  // a code without a colour: a blank, white band

// The component view stores 10^Tag x 0.01 with the product formed in extended precision
// from the extended constant nearest 0.01, then rounded once to binary32. 10^Tag itself is
// exact. Computed, not written down, so the bit patterns follow from the rule.
constexpr std::array<float, 10> kFattoriDaTag = [] {
  const Estesa centesimo = Estesa::DaNaturale(1) / PotenzeDiDieci[2];
  std::array<float, 10> f{};
  for (int tag = 0; tag < 10; ++tag) f[tag] = (PotenzeDiDieci[tag] * centesimo).ArrotondaFloat();
  return f;
}();

// The test view's list: x1 .. x1.000.000, then ": 10" with the same bits as Tag 1.
constexpr std::array<float, 8> kFattoriDaIndice{1.0f,     10.0f,     100.0f, 1000.0f,
                                                10000.0f, 100000.0f, 1e6f,   kFattoriDaTag[1]};

// Tag 2..8 and list positions 0..6 name the same colours; list position 7 is Tag 1.
constexpr int TagDaIndice(int indice) {
  return indice == 7 ? 1 : indice + 2;
}

template <typename Predicato>
const Colore* VoceDove(Predicato p) {
  const auto it = std::find_if(CodiceColori.begin(), CodiceColori.end(), p);
  return it == CodiceColori.end() ? nullptr : &*it;
}

Rgb RgbDi(const Colore* voce) {
  return voce ? voce->rgb : kBianco;
}

}  // namespace

Selezione SelezioneIniziale() {
  return {1, 0, FattoreDaTag(4), TolleranzaDaCodice(1)};
}

float FattoreDaTag(int tag) {
  return tag >= 0 && tag < 10 ? kFattoriDaTag[tag] : 0.0f;
}

float FattoreDaIndice(int indice) {
  return indice >= 0 && indice < 8 ? kFattoriDaIndice[indice] : 0.0f;
}

float TolleranzaDaCodice(int codice) {
  // The binary32 numbers nearest 10 % and 5 %, never exact decimals.
  switch (codice) {
    case 0:
      return 0.1f;
    case 1:
      return 0.05f;
    default:
      return 0.0f;
  }
}

bool Commerciale(int primaCifra, int secondaCifra) {
  // Formed in 64 bits: no overflow whatever the caller passes.
  const std::int64_t n = std::int64_t{10} * primaCifra + secondaCifra;
  return std::find(ValoriCommerciali.begin(), ValoriCommerciali.end(), n) !=
         ValoriCommerciali.end();
}

Rgb ColoreCifra(int cifra) {
  return RgbDi(VoceDaCifra(cifra));
}

Rgb ColoreMoltiplicatore(int indice) {
  return RgbDi(VoceDaIndice(indice));
}

Rgb ColoreTolleranza(int indice) {
  return RgbDi(VoceDaCodiceTolleranza(indice));
}

const Colore* VoceDaRgb(Rgb rgb) {
  return VoceDove([rgb](const Colore& c) { return c.rgb == rgb; });
}

// The range checks keep -1, the table's "no such meaning", from matching.
const Colore* VoceDaCifra(int cifra) {
  if (cifra < 0 || cifra > 9) return nullptr;
  return VoceDove([cifra](const Colore& c) { return c.cifra == cifra; });
}

const Colore* VoceDaTag(int tag) {
  if (tag < 0 || tag > 9) return nullptr;
  return VoceDove([tag](const Colore& c) { return c.tagMoltiplicatore == tag; });
}

const Colore* VoceDaIndice(int indice) {
  if (indice < 0 || indice > 7) return nullptr;
  return VoceDaTag(TagDaIndice(indice));
}

const Colore* VoceDaCodiceTolleranza(int codice) {
  if (codice < 0 || codice > 1) return nullptr;
  return VoceDove([codice](const Colore& c) { return c.codiceTolleranza == codice; });
}

}  // namespace stripolo
