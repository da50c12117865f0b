#include "app/DesignSpace.h"
