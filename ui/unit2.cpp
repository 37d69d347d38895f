#include "ui/unit2.h"

#include <QFile>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "desktop/caratteri.h"
#include "desktop/cornice.h"
#include "desktop/immagini.h"
#include "desktop/jpeg.h"

TForm2* Form2 = nullptr;

namespace {

QPixmap Fotografia() {
  QFile file(QStringLiteral(":/foto.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QPixmap::fromImage(DecodificaJpeg(file.readAll()));
}

// A label with its top-left corner at (x, y) in pixels, sized to its text.
QLabel* Etichetta(QWidget* genitore, const char* nome, const QString& testo, int x, int y) {
  auto* etichetta = new QLabel(testo, genitore);
  etichetta->setObjectName(QString::fromLatin1(nome));
  etichetta->move(x, y);
  etichetta->adjustSize();
  return etichetta;
}

}  // namespace

TForm2::TForm2(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Informazioni"));
  // A screen reader reads only the longer texts of a dialog that opens: the title it
  // speaks names the program and its version.
  setAccessibleName(QStringLiteral("Informazioni su Stripolo, versione 2.0"));
  setFixedSize(421, 179);

  QPalette tavolozza = palette();
  tavolozza.setColor(QPalette::Window, Qt::white);
  setPalette(tavolozza);
  setAutoFillBackground(true);

  setFont(Carattere(11));

  CreaTesti();
  CreaOk();
  CentraAllaPrimaComparsa(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(4000);
  Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may tick 5 % early
  connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
  Timer1->start();
}

void TForm2::CreaTesti() {
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(8, 8, 217, 137);
  Image1->setScaledContents(true);  // stretched to the box, whatever the photo's aspect
  // A photo that cannot be read leaves the picture empty; the box works without it.
  Image1->setPixmap(Fotografia());
  Image1->setAccessibleName(
      QStringLiteral("Fotografia: resistori a bande colorate su un circuito stampato verde"));

  Label1 = new QLabel(QStringLiteral("Stripolo"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(CarattereTitolo(24));
  Label1->move(232, 8);
  Label1->adjustSize();

  Label2 = Etichetta(this, "Label2", QStringLiteral("Versione 2.0"), 232, 40);

  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setWordWrap(true);
  Label3->setGeometry(232, 64, 169, Label3->heightForWidth(169));

  Label4 = Etichetta(this, "Label4", QStringLiteral("Realizzato nel 2026 dagli autori di Stripolo"),
                     88, 160);
}

void TForm2::CreaOk() {
  BitBtn1 = new QPushButton(Icona(QStringLiteral(":/ok.xpm")), QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(360, 120, 49, 25);
  BitBtn1->setIconSize(QSize(16, 16));
  BitBtn1->setDefault(true);  // and, as labels take no focus, the only tab stop
  // OK first gives the modal result, then runs the click handler.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

void TForm2::ShowModal() {
  // Centred at the first showing; later ones keep the last position, wherever the user
  // dragged the box: that placing has told QDialog not to centre it again by itself.
  exec();
}

void TForm2::BitBtn1Click() {
  close();
}

void TForm2::Timer1Timer() {
  close();
}

void TForm2::keyPressEvent(QKeyEvent* evento) {
  // There is no cancel button: Escape must not end the box.
  if (evento->key() == Qt::Key_Escape) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}
