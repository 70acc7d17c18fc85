#include "controls/message_dialog.h"
