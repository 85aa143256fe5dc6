// The same rules on a server dossier (built with VELORA_SERVER_DOSSIER).
#include "../RulesTest.cpp"
