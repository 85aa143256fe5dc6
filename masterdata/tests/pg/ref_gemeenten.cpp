// The same reference-table tests on a server dossier (built with VELORA_SERVER_DOSSIER).
#include "../ref_gemeenten.cpp"
