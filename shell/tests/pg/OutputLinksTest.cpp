// The writers on a server dossier: the same table, the links reaching a file dossier's database.
#include "../OutputLinksTest.cpp"
