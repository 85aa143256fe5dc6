#include "../quantum_test.cpp"
