#include "../CompanyWindowTest.cpp"
