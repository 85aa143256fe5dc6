#include "../WindowTest.cpp"
