#include "ui/controlli.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "desktop/annunci.h"
#include "desktop/caratteri.h"
#include "desktop/immagini.h"
#include "ui/forme.h"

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
  auto* b = new QPushButton(Icona(glifo), testo, genitore);
  b->setObjectName(nome);
  b->setGeometry(dove);
  b->setIconSize(QSize(16, 16));
  b->setAutoDefault(true);  // Enter presses the button that has the focus
  return b;
}

void ScriviEtichetta(QLabel* etichetta, const QString& testo) {
  etichetta->setText(testo);
  etichetta->adjustSize();
}

void ScriviValore(QLabel* valore, QLabel* ohm, const QString& testo) {
  ScriviEtichetta(valore, testo);
  ohm->move(valore->x() + valore->width(), ohm->y());
  valore->setAccessibleName(OhmParlati(testo));
}

void OrdineTab::Aggiungi(QWidget* controllo) {
  if (ultimo_) QWidget::setTabOrder(ultimo_, controllo);
  ultimo_ = controllo;
}
