#include "../discount_tab_test.cpp"
