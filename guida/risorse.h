// What a help page may load, and how much of it Qt is shown. Every URL a page, a stylesheet
// or a picture names resolves to a path inside the help file, to an outside address that
// only the user's click may open (through the desktop), or to nothing; nothing is ever read
// from anywhere but the help file. Pages and pictures are bounded before Qt sees them.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

class FileChm;

// Where a link leads.
struct Destinazione {
  enum Tipo { Nessuna, Interna, Esterna };
  Tipo tipo = Nessuna;
  QString percorso;  // Interna: absolute path inside the file ("/bande.html")
  QString ancora;    // Interna: the anchor after '#', maybe empty
  QUrl esterna;      // Esterna: an http, https or mailto address
};

// The scheme of the pages' own addresses ("guida:/bande.html").
inline constexpr char kSchemaGuida[] = "guida";

// `link` as written on the page whose address is `base`. Relative links, "../" (never above
// the file's root), absolute paths (inside the file), backslashes as in Windows help
// projects, and the help viewers' "ms-its:file.chm::/path", "mk:@MSITStore:file.chm::/path"
// and "its:" forms, each with or without an anchor; file:, data: and every other scheme,
// and addresses with a host, lead nowhere.
Destinazione Risolvi(const QUrl& base, const QUrl& link);

// A page's text made safe for Qt's rich text: at most kMassimaPagina characters,
// kMassimoAnnidamento elements one inside another and kMassimeTabelle tables one inside
// another (Qt's layout time grows some 2.5 times with each: 8 take 8 ms, 14 take 0.8 s); a
// page beyond any is cut at the tag where it goes beyond, and kPaginaTagliata is added.
// Runs in time linear in the text.
inline constexpr qsizetype kMassimaPagina = 512 * 1024;
inline constexpr int kMassimoAnnidamento = 48;
inline constexpr int kMassimeTabelle = 8;
extern const QString kPaginaTagliata;
QString LimitaPagina(const QString& html);

// Pictures: PNG, JPEG, GIF and BMP only (never SVG, which may name other files), at most
// kMassimoLato pixels a side and kMassimiPixel in all, checked from the header before any
// decoding.
inline constexpr int kMassimoLato = 8192;
inline constexpr qint64 kMassimiPixel = 16 * 1024 * 1024;
QImage Immagine(const QByteArray& dati);

// What any QTextBrowser::loadResource of a help page returns for (`tipo`, `nome`) on the
// page at `base`: never a null value, so that Qt never looks for the resource itself (it
// would open local files). Missing pages give `mancante` as a paragraph; missing or refused
// pictures a blank one of one pixel.
QVariant Risorsa(const FileChm* chm, int tipo, const QUrl& base, const QUrl& nome,
                 const QString& mancante);
