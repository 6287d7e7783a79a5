// The precompiled header of the test programs: the common Qt headers, QtTest
// and the registration of test classes with the folder's runner.
#include "qt_pch.h"
#include "testmain.h"
