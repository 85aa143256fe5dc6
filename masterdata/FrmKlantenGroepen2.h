#pragma once
#include "masterdata/FrmKlantenGroepen.h"
