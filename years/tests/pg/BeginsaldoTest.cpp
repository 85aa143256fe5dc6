#include "../BeginsaldoTest.cpp"
