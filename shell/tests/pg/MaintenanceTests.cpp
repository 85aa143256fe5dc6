#include "../MaintenanceTests.cpp"
