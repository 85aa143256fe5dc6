// The journal choice on a server dossier (built with VELORA_SERVER_DOSSIER).
#include "../JournalChoiceTest.cpp"
