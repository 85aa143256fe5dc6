#include "../labels_test.cpp"
