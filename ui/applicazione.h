// What every run of the program sets on the application before the first window.
#pragma once

void ImpostaApplicazione();
