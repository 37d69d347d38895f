#include "ui/controlli.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <utility>
#include <vector>

#include "desktop/annunci.h"
#include "desktop/caratteri.h"
#include "desktop/immagini.h"
#include "ui/forme.h"

namespace {

constexpr char kRimandati[] = "stripoloPassiRimandati";

// What a window has put off, a child of the window while it does.
class PassiRimandati : public QObject {
 public:
  explicit PassiRimandati(QWidget* finestra) : QObject(finestra) {
    setObjectName(QString::fromLatin1(kRimandati));
  }
  std::vector<std::function<void()>> passi;
};

PassiRimandati* Rimandati(QWidget* finestra) {
  // Named so: nothing else is, and a class without its own meta-object cannot be looked up.
  return static_cast<PassiRimandati*>(
      finestra->findChild<QObject*>(QString::fromLatin1(kRimandati), Qt::FindDirectChildrenOnly));
}

// A label sized by its step only: Qt sizes a child that nobody has as it is first shown,
// which would load the fonts that the step puts off.
void Misurata(QLabel* etichetta) {
  etichetta->setAttribute(Qt::WA_Resized);
}

}  // namespace

void FaiORimanda(QWidget* w, std::function<void()> passo) {
  if (PassiRimandati* rimandati = Rimandati(w->window()))
    rimandati->passi.push_back(std::move(passo));
  else
    passo();
}

QGroupBox* CreaGruppo(QWidget* genitore, const QString& nome, const QString& titolo, QRect dove) {
  auto* g = new QGroupBox(titolo, genitore);
  g->setObjectName(nome);
  g->setGeometry(dove);
  return g;
}

TShape* CreaRettangolo(QWidget* genitore, const QString& nome, QRect dove) {
  auto* s = new TShape(genitore);
  s->setObjectName(nome);
  s->setGeometry(dove);
  return s;
}

QRadioButton* CreaBottoneRadio(QWidget* genitore, const QString& nome, const QString& testo,
                               QRect dove) {
  auto* r = new QRadioButton(testo, genitore);
  r->setObjectName(nome);
  r->setGeometry(dove);
  return r;
}

QLabel* CreaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, QPoint dove,
                      int pixel, bool grassetto) {
  auto* l = new QLabel(genitore);
  l->setObjectName(nome);
  l->setFont(Carattere(pixel, grassetto));
  l->move(dove);
  ScriviEtichetta(l, testo);
  return l;
}

QPushButton* CreaBottone(QWidget* genitore, const QString& nome, const QString& testo,
                         const QString& glifo, QRect dove) {
  auto* b = new QPushButton(testo, genitore);
  FaiORimanda(b, [b, glifo] { b->setIcon(Icona(glifo)); });
  b->setObjectName(nome);
  b->setGeometry(dove);
  b->setIconSize(QSize(16, 16));
  b->setAutoDefault(true);  // Enter presses the button that has the focus
  return b;
}

void ScriviEtichetta(QLabel* etichetta, const QString& testo) {
  etichetta->setText(testo);
  Misurata(etichetta);
  FaiORimanda(etichetta, [etichetta] { etichetta->adjustSize(); });
}

void ScriviValore(QLabel* valore, QLabel* ohm, const QString& testo) {
  valore->setText(testo);
  Misurata(valore);
  FaiORimanda(valore, [valore, ohm] {
    valore->adjustSize();
    ohm->move(valore->x() + valore->width(), ohm->y());
  });
  valore->setAccessibleName(OhmParlati(testo));
}

void Rimanda(QWidget* finestra) {
  if (!Rimandati(finestra)) new PassiRimandati(finestra);
}

void EseguiRimandati(QWidget* finestra) {
  PassiRimandati* rimandati = Rimandati(finestra);
  if (!rimandati) return;
  rimandati->setParent(nullptr);  // steps from here on are done at once
  for (const auto& passo : rimandati->passi) passo();
  delete rimandati;
}

void OrdineTab::Aggiungi(QWidget* controllo) {
  if (ultimo_) QWidget::setTabOrder(ultimo_, controllo);
  ultimo_ = controllo;
}
