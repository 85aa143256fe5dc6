#include "../races_test.cpp"
