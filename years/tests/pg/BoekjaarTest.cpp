#include "../BoekjaarTest.cpp"
