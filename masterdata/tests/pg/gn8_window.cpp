// The same window tests on a server dossier (built with VELORA_SERVER_DOSSIER).
#include "../gn8_window.cpp"
