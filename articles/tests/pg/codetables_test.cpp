#include "../codetables_test.cpp"
