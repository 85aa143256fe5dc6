#include "../AccountStepsTest.cpp"
