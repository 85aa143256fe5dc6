#include "../BoekjarenTest.cpp"
