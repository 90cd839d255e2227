// The editor's answerer of the model's questions: message boxes and progress boxes on the screen.
#pragma once
#include "base/user.h"

extern const UserAnswerer dialogAnswerer;
