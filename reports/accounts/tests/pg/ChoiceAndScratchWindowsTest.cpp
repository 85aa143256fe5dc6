#include "../ChoiceAndScratchWindowsTest.cpp"
