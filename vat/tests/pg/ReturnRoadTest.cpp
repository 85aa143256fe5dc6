#include "../ReturnRoadTest.cpp"
