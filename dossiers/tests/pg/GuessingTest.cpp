#include "../GuessingTest.cpp"
