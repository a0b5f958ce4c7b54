#include "core/cache_analyse.h"
