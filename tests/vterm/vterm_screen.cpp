#include "vterm/vterm_screen.h"
