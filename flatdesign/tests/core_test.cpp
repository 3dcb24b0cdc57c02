#include "flatdesign/core.h"
