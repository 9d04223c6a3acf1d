/*
 * Throws the range error out of line, apart from the templates.
 */
#include "Ranges.h"

void RaiseRangeError() { throw ERangeError(); }
