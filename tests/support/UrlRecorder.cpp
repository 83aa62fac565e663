#include "tests/support/UrlRecorder.h"
