#pragma once

// Numbers for people are the coefficient text layer's, shared with the layers above it; the
// desktops include them from here.
#include "coeftext/NumberText.h"
