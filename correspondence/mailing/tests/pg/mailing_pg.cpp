// The mail merge of the file dossier test, on a server dossier.
#include "../mailing_test.cpp"
