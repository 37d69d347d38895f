// The program: see Esegui for the order of start-up.
#include "ui/applicazione.h"

int main(int argc, char* argv[]) {
  return Esegui(argc, argv);
}
