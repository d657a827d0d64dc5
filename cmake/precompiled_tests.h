// The test executables' shared headers: the programs' set plus the test library.
#pragma once

#include "precompiled.h"

#include <QSignalSpy>
#include <QTest>
