#pragma once

#include "support/qt_print.h"

class QApplication;

// The one QApplication of a test program (off-screen), created on first use.
QApplication& qtApp();
