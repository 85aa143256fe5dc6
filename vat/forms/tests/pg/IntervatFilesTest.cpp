// Runs ../IntervatFilesTest.cpp on a server dossier as well: the server test program links the objects of that
// source (compiled once for both programs, see velora_module); this file is not compiled.
#include "../IntervatFilesTest.cpp"
