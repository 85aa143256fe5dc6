#include "../GlobalSettingsTests.cpp"
