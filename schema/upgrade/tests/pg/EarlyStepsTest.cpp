#include "../EarlyStepsTest.cpp"
