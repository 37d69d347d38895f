#include "guida/risorse.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "guida/chm.h"

const QString kPaginaTagliata = QStringLiteral(
    "Il resto di questa pagina non si può mostrare: è troppo lunga o troppo annidata.");

namespace {

QString Normalizzato(QString percorso) {
  // Dot segments go, and never above the root: "/../x" is "/x".
  if (!percorso.startsWith(u'/')) percorso.prepend(u'/');
  QUrl relativo;
  relativo.setPath(percorso, QUrl::DecodedMode);
  return QUrl(QStringLiteral("guida:/")).resolved(relativo).path(QUrl::FullyDecoded);
}

Destinazione Interna(const QString& percorso, const QString& ancora) {
  Destinazione d;
  d.tipo = Destinazione::Interna;
  d.percorso = Normalizzato(percorso);
  d.ancora = ancora;
  return d;
}

// "ms-its:stripo20.chm::/bande.html#a", "mk:@MSITStore:stripo20.chm::/bande.html": the
// path inside the file comes after "::" (at `dopo`); the file named before it can only be
// this one.
Destinazione DopoIlFile(const QString& testo, qsizetype dopo, const QString& schema) {
  const bool soloFile = !testo.left(dopo).contains(u':');  // "stripo20.chm::/bande.html"
  if (!soloFile && schema != QLatin1String("ms-its") && schema != QLatin1String("mk") &&
      schema != QLatin1String("its"))
    return {};
  QString percorso = testo.mid(dopo + 2), ancora;
  if (const auto cancelletto = percorso.indexOf(u'#'); cancelletto >= 0) {
    ancora = QUrl::fromPercentEncoding(percorso.mid(cancelletto + 1).toUtf8());
    percorso.truncate(cancelletto);
  }
  return Interna(QUrl::fromPercentEncoding(percorso.toUtf8()), ancora);
}

// A link without scheme or host: relative to the page, or absolute inside the file.
Destinazione DallaPagina(const QUrl& base, const QUrl& url) {
  QUrl pagina = base;
  if (pagina.scheme() != QLatin1String(kSchemaGuida) || !pagina.host().isEmpty())
    pagina = QUrl(QStringLiteral("guida:/"));
  const QUrl assoluto = pagina.resolved(url);
  return Interna(assoluto.path(QUrl::FullyDecoded), assoluto.fragment(QUrl::FullyDecoded));
}

}  // namespace

Destinazione Risolvi(const QUrl& base, const QUrl& link) {
  // Windows help projects write backslashes; a help viewer reads them as slashes.
  QString testo = link.toString(QUrl::FullyEncoded);
  testo.replace(QLatin1String("%5C"), QLatin1String("/"), Qt::CaseInsensitive);
  testo.replace(u'\\', u'/');
  const QUrl url(testo, QUrl::TolerantMode);
  const QString schema = url.scheme().toLower();
  if (!url.isValid()) return {};
  if (const auto dopo = testo.indexOf(QLatin1String("::")); dopo >= 0)
    return DopoIlFile(testo, dopo, schema);
  if (schema == QLatin1String("http") || schema == QLatin1String("https") ||
      schema == QLatin1String("mailto")) {
    Destinazione d;
    d.tipo = Destinazione::Esterna;
    d.esterna = url;
    return d;
  }
  if (schema == QLatin1String(kSchemaGuida) && url.host().isEmpty())
    return Interna(url.path(QUrl::FullyDecoded), url.fragment(QUrl::FullyDecoded));
  if (!schema.isEmpty() || !url.authority().isEmpty()) return {};  // file:, data:, //host/...
  return DallaPagina(base, url);
}

namespace {

// Whether opening `nuovo` ends the element `aperto` that is still open (HTML lets these
// go unclosed).
bool Chiude(const QString& aperto, const QString& nuovo) {
  static const QSet<QString> dopoParagrafo = {
      QStringLiteral("p"),  QStringLiteral("li"), QStringLiteral("div"), QStringLiteral("table"),
      QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("dl"),  QStringLiteral("h1"),
      QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),  QStringLiteral("h5"),
      QStringLiteral("h6"), QStringLiteral("pre")};
  auto uno = [](const QString& s, std::initializer_list<const char*> nomi) {
    for (const char* n : nomi)
      if (s == QLatin1String(n)) return true;
    return false;
  };
  if (aperto == QLatin1String("p")) return dopoParagrafo.contains(nuovo);
  if (uno(nuovo, {"li", "option"})) return aperto == nuovo;
  if (uno(nuovo, {"dt", "dd"})) return uno(aperto, {"dt", "dd"});
  if (uno(nuovo, {"td", "th"})) return uno(aperto, {"td", "th"});
  if (nuovo == QLatin1String("tr")) return uno(aperto, {"td", "th", "tr"});
  return false;
}

// Elements without content, which no closing tag follows.
bool Vuoto(const QString& nome) {
  static const QSet<QString> vuoti = {
      QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("br"),
      QStringLiteral("col"),   QStringLiteral("embed"),  QStringLiteral("hr"),
      QStringLiteral("img"),   QStringLiteral("input"),  QStringLiteral("link"),
      QStringLiteral("meta"),  QStringLiteral("param"),  QStringLiteral("source"),
      QStringLiteral("track"), QStringLiteral("wbr"),    QStringLiteral("basefont"),
      QStringLiteral("frame"), QStringLiteral("isindex")};
  return vuoti.contains(nome);
}

struct Tag {
  qsizetype inizio = 0, fine = 0;  // its '<' and its '>'
  QString nome;                    // lower case, without the '/'
  bool chiusura = false;
};

enum class Letto { Tag, Altro, Interrotto, Fine };

// What comes next in the first `n` characters, from `i`: a tag; a comment, or a '<' that
// opens no tag (Altro); a comment or a tag that does not end before `n` (Interrotto, with
// tag.inizio at its start); no '<' at all (Fine). `i` moves past a tag or an Altro.
Letto LeggiTag(const QString& html, qsizetype n, qsizetype& i, Tag& tag) {
  tag.inizio = html.indexOf(u'<', i);
  if (tag.inizio < 0 || tag.inizio >= n) return Letto::Fine;
  if (QStringView(html).mid(tag.inizio, 4) == QLatin1String("<!--")) {
    const qsizetype fine = html.indexOf(QLatin1String("-->"), tag.inizio + 4);
    if (fine < 0 || fine + 3 > n) return Letto::Interrotto;
    i = fine + 3;
    return Letto::Altro;
  }
  qsizetype j = tag.inizio + 1;
  tag.chiusura = j < n && html[j] == u'/';
  if (tag.chiusura) ++j;
  qsizetype k = j;
  while (k < n && html[k].isLetterOrNumber() && html[k].unicode() < 0x80) ++k;
  if (k == j) {  // a '<' in the text, <!DOCTYPE ...>, <?xml ...?>
    i = tag.inizio + 1;
    return Letto::Altro;
  }
  tag.fine = html.indexOf(u'>', k);
  if (tag.fine < 0 || tag.fine >= n) return Letto::Interrotto;
  i = tag.fine + 1;
  tag.nome = html.mid(j, k - j).toLower();
  return Letto::Tag;
}

// The elements still open, the innermost last.
class Aperti {
 public:
  // Ends the innermost open element of that name and all inside it; nothing when none is.
  void Chiudi(const QString& nome) {
    for (auto p = nomi_.size(); p-- > 0;)
      if (nomi_[p] == nome) {
        nomi_.resize(p);
        return;
      }
  }
  // Opens `nome`, after ending what it ends; false when that goes beyond the bounds.
  bool Apri(const QString& nome) {
    while (!nomi_.empty() && Chiude(nomi_.back(), nome)) nomi_.pop_back();
    nomi_.push_back(nome);
    return nomi_.size() <= static_cast<size_t>(kMassimoAnnidamento) &&
           (nome != QLatin1String("table") ||
            std::count(nomi_.begin(), nomi_.end(), nome) <= kMassimeTabelle);
  }

 private:
  std::vector<QString> nomi_;
};

// The page up to `taglio` (never between the halves of a character) and the notice, or the
// whole page when `taglio` is negative.
QString Tagliata(const QString& html, qsizetype taglio) {
  if (taglio < 0) return html;
  if (taglio > 0 && html[taglio - 1].isHighSurrogate()) --taglio;
  return html.left(taglio) + QLatin1String("<p>") + kPaginaTagliata.toHtmlEscaped() +
         QLatin1String("</p>");
}

}  // namespace

QString LimitaPagina(const QString& html) {
  const qsizetype n = std::min(html.size(), kMassimaPagina);
  qsizetype taglio = html.size() > kMassimaPagina ? kMassimaPagina : -1;
  Aperti aperti;
  for (qsizetype i = 0; i < n;) {
    Tag tag;
    const Letto letto = LeggiTag(html, n, i, tag);
    if (letto == Letto::Fine) break;
    if (letto == Letto::Interrotto) {
      if (taglio >= 0) taglio = tag.inizio;  // never cut inside a comment or a tag
      break;
    }
    if (letto == Letto::Altro) continue;
    if (tag.chiusura) {
      aperti.Chiudi(tag.nome);
    } else if (tag.nome == QLatin1String("style") || tag.nome == QLatin1String("script")) {
      // Their text is no markup: straight to their end.
      const qsizetype f = html.indexOf(QLatin1String("</") + tag.nome, i, Qt::CaseInsensitive);
      i = f < 0 ? n : f;
    } else if (!Vuoto(tag.nome) && html[tag.fine - 1] != u'/' && !aperti.Apri(tag.nome)) {
      taglio = tag.inizio;
      break;
    }
  }
  return Tagliata(html, taglio);
}

QImage Immagine(const QByteArray& dati) {
  QBuffer buffer;
  buffer.setData(dati);
  if (dati.isEmpty() || !buffer.open(QIODevice::ReadOnly)) return {};
  const QByteArray formato = QImageReader::imageFormat(&buffer).toLower();
  static const QSet<QByteArray> ammessi = {"png", "jpeg", "jpg", "gif", "bmp"};
  if (!ammessi.contains(formato)) return {};
  buffer.seek(0);
  QImageReader lettore(&buffer, formato);
  auto ammessa = [](QSize s) {
    return s.isValid() && !s.isEmpty() && s.width() <= kMassimoLato && s.height() <= kMassimoLato &&
           qint64(s.width()) * s.height() <= kMassimiPixel;
  };
  if (!ammessa(lettore.size())) return {};
  QImage immagine;
  if (!lettore.read(&immagine) || !ammessa(immagine.size())) return {};
  return immagine;
}

QVariant Risorsa(const FileChm* chm, int tipo, const QUrl& base, const QUrl& nome,
                 const QString& mancante) {
  const Destinazione d = Risolvi(base, nome);
  const QByteArray dati =
      chm && d.tipo == Destinazione::Interna ? chm->Leggi(d.percorso) : QByteArray();
  switch (tipo) {
    case QTextDocument::HtmlResource:
      if (dati.isEmpty())
        return QString(QLatin1String("<p>") + mancante.toHtmlEscaped() + QLatin1String("</p>"));
      return LimitaPagina(TestoDiGuida(dati));
    case QTextDocument::StyleSheetResource:
      return TestoDiGuida(dati.left(kMassimaPagina));
    case QTextDocument::ImageResource: {
      QImage immagine = Immagine(dati);
      if (immagine.isNull()) {
        immagine = QImage(1, 1, QImage::Format_ARGB32);
        immagine.fill(Qt::transparent);
      }
      return immagine;
    }
    default:
      return QByteArray("");
  }
}
