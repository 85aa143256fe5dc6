// The letterheads and free letters of the file dossier test, on a server dossier.
#include "../letters_test.cpp"
