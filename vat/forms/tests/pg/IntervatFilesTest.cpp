#include "../IntervatFilesTest.cpp"
