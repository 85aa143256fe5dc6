// The same window tests on a server dossier (built with VELORA_SERVER_DOSSIER).
#include "../MatchingWindowTest.cpp"
