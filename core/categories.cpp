#include "core/categories.h"
