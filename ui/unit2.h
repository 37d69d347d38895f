// The about box: shown as a splash at start (closing itself at the first tick of
// Timer1) and on demand from the main window, where it never closes by itself.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* genitore = nullptr);

  // Shows the box modally: centred on the desktop the first time, afterwards where it
  // was last shown. Returns when it has been closed.
  void ShowModal();

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QPushButton* BitBtn1;
  QTimer* Timer1;

 public slots:
  void BitBtn1Click();
  void Timer1Timer();

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void CreaTesti();  // the photograph and the four labels
  void CreaOk();
};

extern TForm2* Form2;
