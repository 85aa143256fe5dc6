#include "../VensterTest.cpp"
