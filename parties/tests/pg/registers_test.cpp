// The same register tests on a server dossier (built with VELORA_SERVER_DOSSIER).
#include "../registers_test.cpp"
