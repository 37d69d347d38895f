// A help file with a large contents or index: `sezioni` headings of `voci` - 1 pages each,
// every entry leading to the one page, compiled by chmcmd in `cartella`.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// The compiled file's path, or empty when chmcmd fails.
inline QString GuidaGrande(const QString& cartella, const QString& chmcmd, int sezioni, int voci,
                           bool indice) {
  auto scrivi = [&cartella](const char* nome, const QByteArray& testo) {
    QFile file(cartella + u'/' + QLatin1String(nome));
    return file.open(QIODevice::WriteOnly) && file.write(testo) == testo.size();
  };
  auto voce = [](const QByteArray& nome) {
    return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + nome +
           "\"><param name=\"Local\" value=\"p.html\"></OBJECT>\n";
  };
  QByteArray mappa = "<HTML><BODY><UL>\n";
  for (int s = 0; s < sezioni; ++s) {
    mappa += voce("Sezione " + QByteArray::number(s)) + "<UL>\n";
    for (int v = 1; v < voci; ++v)
      mappa += voce("Voce " + QByteArray::number(s) + '.' + QByteArray::number(v));
    mappa += "</UL>\n";
  }
  mappa += "</UL></BODY></HTML>\n";
  const bool scritto =
      scrivi("p.html",
             "<html><head><title>Grande</title></head><body><p>Pagina</p></body></html>") &&
      scrivi("mappa.hhc", mappa) &&
      scrivi("grande.hhp",
             QByteArray("[OPTIONS]\nCompiled file=grande.chm\n") +
                 (indice ? "Index file" : "Contents file") +
                 "=mappa.hhc\nDefault topic=p.html\nTitle=Grande\n\n[FILES]\np.html\n");
  if (!scritto) return {};
  QProcess chm;
  chm.setWorkingDirectory(cartella);
  chm.setProcessChannelMode(QProcess::MergedChannels);
  chm.start(chmcmd, {QStringLiteral("grande.hhp")});
  if (!chm.waitForFinished(300'000) || chm.exitCode() != 0) return {};
  const QString file = cartella + QLatin1String("/grande.chm");
  return QFileInfo(file).size() > 0 ? file : QString();
}
