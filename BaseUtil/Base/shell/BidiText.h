#pragma once
// The bidirectional text drawing and window utilities live below the forms framework now
// (forms/BidiText.h, library base_drawing); include that header. This one only keeps code
// written against the old place building.
#include "forms/BidiText.h"
