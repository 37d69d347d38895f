// The sitemap reader. It walks the text once, tag by tag, and keeps only what a
// contents or index tree needs; whatever it does not understand it steps over.
#include "guida/mappa.h"

#include <QHash>
#include <vector>

#include "guida/chm.h"  // TestoDiGuida

namespace {

QString Entita(QStringView nome) {
  static const QHash<QString, QChar> nominate = {
      {QStringLiteral("amp"), u'&'},    {QStringLiteral("lt"), u'<'},
      {QStringLiteral("gt"), u'>'},     {QStringLiteral("quot"), u'"'},
      {QStringLiteral("apos"), u'\''},  {QStringLiteral("nbsp"), QChar(0xA0)},
      {QStringLiteral("agrave"), u'à'}, {QStringLiteral("egrave"), u'è'},
      {QStringLiteral("eacute"), u'é'}, {QStringLiteral("igrave"), u'ì'},
      {QStringLiteral("ograve"), u'ò'}, {QStringLiteral("ugrave"), u'ù'},
      {QStringLiteral("Agrave"), u'À'}, {QStringLiteral("Egrave"), u'È'},
      {QStringLiteral("Eacute"), u'É'}, {QStringLiteral("Igrave"), u'Ì'},
      {QStringLiteral("Ograve"), u'Ò'}, {QStringLiteral("Ugrave"), u'Ù'},
      {QStringLiteral("laquo"), u'«'},  {QStringLiteral("raquo"), u'»'},
      {QStringLiteral("Omega"), u'Ω'},  {QStringLiteral("plusmn"), u'±'},
      {QStringLiteral("times"), u'×'}};
  if (nome.startsWith(u'#')) {
    bool ok = false;
    const uint codice = nome.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                            ? nome.mid(2).toUInt(&ok, 16)
                            : nome.mid(1).toUInt(&ok, 10);
    if (ok && codice > 0 && codice <= 0x10FFFF && (codice < 0xD800 || codice > 0xDFFF)) {
      const char32_t c = codice;
      return QString::fromUcs4(&c, 1);
    }
    return {};
  }
  const auto trovata = nominate.constFind(nome.toString());
  return trovata == nominate.constEnd() ? QString() : QString(*trovata);
}

QString Decodifica(QStringView testo) {
  QString uscita;
  uscita.reserve(testo.size());
  for (qsizetype i = 0; i < testo.size(); ++i) {
    if (testo[i] == u'&') {
      const qsizetype fine = testo.mid(i + 1, 10).indexOf(u';');
      if (fine > 0) {
        const QString c = Entita(testo.mid(i + 1, fine));
        if (!c.isEmpty()) {
          uscita += c;
          i += fine + 1;
          continue;
        }
      }
    }
    uscita += testo[i];
  }
  return uscita;
}

struct Tag {
  QString nome;                       // lower case; a leading '/' for an end tag
  QHash<QString, QString> attributi;  // names in lower case, values decoded
};

class Lettore {
 public:
  explicit Lettore(QStringView t) : t_(t) {}

  // The next tag, or false at the end of the text. Comments and text are skipped.
  bool Prossimo(Tag& tag) {
    for (;;) {
      i_ = t_.indexOf(u'<', i_);
      if (i_ < 0) return false;
      if (t_.mid(i_, 4) == QLatin1String("<!--")) {
        const qsizetype fine = t_.indexOf(QLatin1String("-->"), i_ + 4);
        i_ = fine < 0 ? t_.size() : fine + 3;
        continue;
      }
      ++i_;
      tag.nome = Parola(true);
      tag.attributi.clear();
      if (tag.nome.isEmpty() || tag.nome == u'/') continue;  // a lone '<' in the text
      LeggiAttributi(tag);
      return true;
    }
  }

 private:
  static bool Spazio(QChar c) { return c.isSpace(); }

  QString Parola(bool nomeTag) {
    const qsizetype inizio = i_;
    if (nomeTag && i_ < t_.size() && t_[i_] == u'/') ++i_;
    while (i_ < t_.size() && (t_[i_].isLetterOrNumber() || t_[i_] == u'-' || t_[i_] == u'_' ||
                              t_[i_] == u':' || t_[i_] == u'.'))
      ++i_;
    return t_.mid(inizio, i_ - inizio).toString().toLower();
  }

  void LeggiAttributi(Tag& tag) {
    while (i_ < t_.size()) {
      while (i_ < t_.size() && (Spazio(t_[i_]) || t_[i_] == u'/')) ++i_;
      if (i_ >= t_.size()) return;
      if (t_[i_] == u'>') {
        ++i_;
        return;
      }
      if (t_[i_] == u'<') return;  // an unclosed tag: the next one starts here
      const QString nome = Parola(false);
      if (nome.isEmpty()) {  // a stray character
        ++i_;
        continue;
      }
      while (i_ < t_.size() && Spazio(t_[i_])) ++i_;
      QString valore;
      if (i_ < t_.size() && t_[i_] == u'=') {
        ++i_;
        while (i_ < t_.size() && Spazio(t_[i_])) ++i_;
        valore = Valore().toString();
      }
      if (!tag.attributi.contains(nome)) tag.attributi.insert(nome, Decodifica(valore));
    }
  }

  QStringView Valore() {
    if (i_ < t_.size() && (t_[i_] == u'"' || t_[i_] == u'\'')) {
      const qsizetype fine = Dopo(t_[i_], t_[i_] == u'"' ? doppie_ : singole_);
      // A quote never closed would swallow the rest of the file: it ends at the tag's end.
      if (fine < t_.size() && (fine < Dopo(u'>', chiusura_) || Dopo(u'<', apertura_) > fine)) {
        const QStringView v = t_.mid(i_ + 1, fine - i_ - 1);
        i_ = fine + 1;
        return v;
      }
      ++i_;
    }
    const qsizetype inizio = i_;
    while (i_ < t_.size() && !Spazio(t_[i_]) && t_[i_] != u'>' && t_[i_] != u'<') ++i_;
    return t_.mid(inizio, i_ - inizio);
  }

  // The first `c` after the current place (the text's size if none), remembered in
  // `dove`: the place only moves forward, so each character is searched for once.
  qsizetype Dopo(QChar c, qsizetype& dove) const {
    if (dove <= i_) {
      dove = t_.indexOf(c, i_ + 1);
      if (dove < 0) dove = t_.size();
    }
    return dove;
  }

  QStringView t_;
  qsizetype i_ = 0;
  qsizetype doppie_ = -1, singole_ = -1, chiusura_ = -1, apertura_ = -1;
};

class Albero {
 public:
  void ApriLista() {
    // A list opened right after an entry holds that entry's children; one opened where
    // there is no entry yet (or too deep) keeps its entries at the current level.
    QList<VoceMappa>& qui = Corrente();
    const bool scende = !qui.isEmpty() && profondita_ < kMassimaProfondita;
    if (scende) {
      percorso_.push_back(qui.size() - 1);
      ++profondita_;
    }
    livelli_.push_back(scende);
  }
  void ChiudiLista() {
    if (livelli_.empty()) return;  // more closings than openings
    if (livelli_.back()) {
      percorso_.pop_back();
      --profondita_;
    }
    livelli_.pop_back();
  }
  void Aggiungi(VoceMappa voce) { Corrente().append(std::move(voce)); }
  QList<VoceMappa> Radice() && { return std::move(radice_); }

 private:
  QList<VoceMappa>& Corrente() {
    QList<VoceMappa>* lista = &radice_;
    for (const qsizetype i : percorso_) lista = &(*lista)[i].figli;
    return *lista;
  }

  QList<VoceMappa> radice_;
  std::vector<qsizetype> percorso_;  // indices of the open entries, from the root
  std::vector<bool> livelli_;        // per open list: whether it went one entry down
  int profondita_ = 0;
};

// A <param> of an entry: its name or its page. An index entry may list further Name/Local
// pairs: the first ones name it.
void LeggiParametro(const Tag& tag, VoceMappa& voce) {
  const QString nome = tag.attributi.value(QStringLiteral("name")).trimmed().toLower();
  const QString valore = tag.attributi.value(QStringLiteral("value")).trimmed();
  if (nome == QLatin1String("name") && voce.nome.isEmpty())
    voce.nome = valore;
  else if (nome == QLatin1String("local") && voce.pagina.isEmpty())
    voce.pagina = valore;
}

}  // namespace

QList<VoceMappa> LeggiMappa(const QByteArray& byte) {
  const QString testo = TestoDiGuida(byte);
  Lettore lettore(testo);
  Albero albero;
  bool inVoce = false;
  VoceMappa voce;
  auto chiudiVoce = [&] {
    if (inVoce && (!voce.nome.isEmpty() || !voce.pagina.isEmpty())) {
      if (voce.nome.isEmpty()) voce.nome = voce.pagina;
      albero.Aggiungi(std::move(voce));
    }
    voce = {};
    inVoce = false;
  };
  Tag tag;
  while (lettore.Prossimo(tag)) {
    if (tag.nome == QLatin1String("ul")) {
      chiudiVoce();
      albero.ApriLista();
    } else if (tag.nome == QLatin1String("/ul")) {
      chiudiVoce();
      albero.ChiudiLista();
    } else if (tag.nome == QLatin1String("object")) {
      chiudiVoce();
      inVoce = tag.attributi.value(QStringLiteral("type"))
                   .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
    } else if (tag.nome == QLatin1String("/object") || tag.nome == QLatin1String("li")) {
      chiudiVoce();
    } else if (tag.nome == QLatin1String("param") && inVoce) {
      LeggiParametro(tag, voce);
    }
  }
  chiudiVoce();
  return std::move(albero).Radice();
}
