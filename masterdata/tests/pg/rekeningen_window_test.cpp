// The same window tests on a server dossier (built with VELORA_SERVER_DOSSIER).
#include "../rekeningen_window_test.cpp"
